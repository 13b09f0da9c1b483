#include "ClosedList.h"

#include <QApplication>
#include <QElapsedTimer>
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
// A turn of the wheel is a run of notches. While the run scrolls something else (the workspace
// brings a focused list under a pointer that stays put), the list lets the rest of the run go on
// by: only a turn that starts over the list chooses with it, or the band list would rewrite every
// channel of the image in the middle of a scroll. Watches every wheel notch of the program.
class WheelRuns : public QObject {
  public:
    static constexpr qint64 RunGapMs = 500; // notches closer than this are one turn

    static WheelRuns& instance() {
        static QPointer<WheelRuns> runs;
        if (!runs) {
            runs = new WheelRuns;
            runs->setParent(qApp);
            qApp->installEventFilter(runs);
        }
        return *runs;
    }

    // True when the turn now under way went to something other than a list's choice in `window`.
    bool scrollingElsewhere(const QWidget* window) const {
        return clock_.isValid() && lastWindow_ == window && clock_.elapsed() < RunGapMs;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        // A notch a focused list takes for a choice is no scroll, also on its way to the list
        // through the text box of a list that takes typing; one the list passes on reaches its
        // parents next, and they note it.
        for (const QWidget* w = widget; w; w = w->parentWidget())
            if (qobject_cast<const ClosedList*>(w)) {
                if (w->hasFocus()) return false;
                break;
            }
        lastWindow_ = widget->window();
        clock_.start();
        return false;
    }

  private:
    QElapsedTimer clock_;
    QPointer<QWidget> lastWindow_;
};
} // namespace

ClosedList::ClosedList(QWidget* parent) : QComboBox(parent) {
    // A click or Tab gives the focus, a passing wheel does not.
    setFocusPolicy(Qt::StrongFocus);
    setStyle(ListStyle());
    setMaxVisibleItems(MaxRows);
    WheelRuns::instance();
}

void ClosedList::wheelEvent(QWheelEvent* event) {
    if (hasFocus() && !WheelRuns::instance().scrollingElsewhere(window())) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore();
}
