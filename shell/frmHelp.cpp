#include "frmHelp.h"

#include "ChildWindow.h"
#include "FixedPitchFont.h"
#include "HelpSection.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmHelp::frmHelp(AppContext& ctx, QIODevice& helpFile, QWidget* parent)
    : QWidget(parent), ctx_(ctx), helpFile_(helpFile) {
    setObjectName(QStringLiteral("frmHelp"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    const QFont fixed = CourierFont();
    list1_->setFont(fixed);
    btnClose_ = new QPushButton(QStringLiteral("Close"), this);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    btnClose_->setAutoDefault(true); // Enter on the focused button presses it
    connect(btnClose_, &QPushButton::clicked, this, &frmHelp::btnClose_Click);
    // Escape closes it, as it cancels the other windows that have a button to leave them.
    CancelOnEscape(this, [this] { btnClose_Click(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list1_);
    layout->addLayout(buttons);
    Form_Load();
}

QSize frmHelp::sizeHint() const {
    // The help text keeps its lines within 64 characters.
    const QFontMetrics fm(list1_->font());
    const int listWidth = fm.horizontalAdvance(QString(66, QLatin1Char('M'))) + 30;
    const int listHeight = fm.lineSpacing() * 18;
    return QSize(listWidth, listHeight + btnClose_->sizeHint().height()) + QSize(24, 40);
}

void frmHelp::Form_Load() {
    const QByteArray topic = QByteArray::fromStdString(ctx_.shell.HelpTopic);
    setWindowTitle(HelpCaption(topic));
    list1_->setAccessibleName(windowTitle()); // the screen reader's name of the text
    list1_->clear();
    list1_->addItems(LoadHelpSection(helpFile_, topic));
}

void frmHelp::btnClose_Click() {
    CloseChildWindow(this);
}
