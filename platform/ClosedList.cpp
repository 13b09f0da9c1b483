#include "ClosedList.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QWheelEvent>

namespace {
// The application's style, except that a list opens as a scrolling popup below the box instead of
// a menu as tall as all its items (which ignores the row limit).
class ScrollingPopupStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One style for every list; it lives as long as the application.
QStyle* ListStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new ScrollingPopupStyle;
        style->setParent(qApp);
    }
    return style;
}
} // namespace

ClosedList::ClosedList(QWidget* parent) : QComboBox(parent) {
    // A click or Tab gives the focus, a passing wheel does not.
    setFocusPolicy(Qt::StrongFocus);
    setStyle(ListStyle());
    setMaxVisibleItems(MaxRows);
}

void ClosedList::wheelEvent(QWheelEvent* event) {
    if (hasFocus()) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore();
}
