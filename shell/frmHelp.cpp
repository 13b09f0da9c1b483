#include "frmHelp.h"

#include "ChildWindow.h"
#include "HelpSection.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmHelp::frmHelp(AppContext& ctx, QIODevice& helpFile, QWidget* parent)
    : QWidget(parent), ctx_(ctx), helpFile_(helpFile) {
    setObjectName(QStringLiteral("frmHelp"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Courier"), fixed.family()});
    fixed.setStyleHint(QFont::TypeWriter);
    list1_->setFont(fixed);
    btnClose_ = new QPushButton(QStringLiteral("Close"), this);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose_, &QPushButton::clicked, this, &frmHelp::btnClose_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list1_);
    layout->addLayout(buttons);

    // Wide enough for a line of the help text without scrolling sideways.
    const QFontMetrics fm(fixed);
    resize(fm.horizontalAdvance(QLatin1Char('M')) * 66 + 40, fm.lineSpacing() * 18 + 60);
    Form_Load();
}

void frmHelp::Form_Load() {
    const QByteArray topic = QByteArray::fromStdString(ctx_.state.HelpTopic);
    setWindowTitle(HelpCaption(topic));
    list1_->clear();
    list1_->addItems(LoadHelpSection(helpFile_, topic));
}

void frmHelp::btnClose_Click() {
    CloseChildWindow(this);
}
