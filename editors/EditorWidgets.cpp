#include "EditorWidgets.h"

#include "ClosedList.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// As in the desktop's own dialogs, Tab enters a group of options (those of one frame) at its
// chosen option, and the arrow keys move within the group: Space on another option would choose
// it at once, and some choices act on the image as they are made. A group with nothing chosen is
// entered at each of its options.
void TabStopOnTheChosenOption(const QRadioButton* changed) {
    const auto group = changed->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool anyChosen =
        std::any_of(group.begin(), group.end(), [](const QRadioButton* o) { return o->isChecked(); });
    for (QRadioButton* o : group)
        o->setFocusPolicy(!anyChosen || o->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
} // namespace

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    if (buddy) l->setBuddy(buddy);
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter on a focused button presses it, as Space does. These windows are no dialogs: Enter
    // elsewhere presses no button.
    b->setAutoDefault(true);
    return b;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    // A frame inside another is otherwise read out under the outer frame's caption.
    f->setAccessibleName(caption);
    return f;
}

QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    QObject::connect(o, &QRadioButton::toggled, o, [o] { TabStopOnTheChosenOption(o); });
    return o;
}

OptionPair MakeOptionPair(QWidget* parent, const char* frameName, const QString& caption,
                          const std::array<QString, 2>& names, const std::array<QString, 2>& captions) {
    QGroupBox* frame = MakeFrame(parent, frameName, caption);
    auto* column = new QVBoxLayout(frame);
    OptionPair pair{frame, MakeOption(frame, names[0], captions[0]),
                    MakeOption(frame, names[1], captions[1])};
    column->addWidget(pair.first);
    column->addWidget(pair.second);
    return pair;
}

QComboBox* MakeList(QWidget* parent, const char* name) {
    auto* c = new ClosedList(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

void FillList(QComboBox* list, const std::vector<std::string>& items) {
    list->clear();
    for (const auto& item : items) list->addItem(QString::fromStdString(item));
}

TypeOverBox::TypeOverBox(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false);
}

void TypeOverBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Selected after the box's own handling, which puts the cursor on a position, and before any
    // key that follows. Coming back to a box that had the focus before (after another window or
    // a box) leaves what was being typed as it was.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        selectAll();
        break;
    case Qt::OtherFocusReason:
    case Qt::ActiveWindowFocusReason:
        if (!entered_) selectAll(); // the box its window opens in
        break;
    default:
        break;
    }
    entered_ = true;
}

QLineEdit* MakeFreqBox(QWidget* parent, const QString& name) {
    auto* box = new TypeOverBox(parent);
    box->setObjectName(name);
    box->setInputMask(QStringLiteral("000.00000"));
    box->setFont(FixedPitchFont());
    const QFontMetrics fm(box->font());
    box->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("000.000000")) + 16);
    box->setMaximumWidth(fm.horizontalAdvance(QStringLiteral("000.000000")) + 24);
    return box;
}

QString FreqBoxText(const QLineEdit* box) {
    const QString shown = box->displayText();
    const qsizetype gap = shown.indexOf(QLatin1Char(' '));
    return gap < 0 ? shown : shown.left(gap);
}

QString ElementName(const char* array, int index) {
    return QString::fromLatin1(array) + QLatin1Char('_') + QString::number(index);
}
