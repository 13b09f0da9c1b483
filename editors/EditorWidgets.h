#pragma once
#include "FixedPitchFont.h"
#include <QLineEdit>
#include <QString>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QFont;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// Small builders for the editor windows: every control gets its name as its object name.
// A label that captions a control names it for the desktop's screen reader (its buddy).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy = nullptr);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption);
QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption);
// An option; Tab enters the options of one frame at the chosen one.
QRadioButton* MakeOption(QWidget* parent, const QString& name, const QString& caption);
// A frame of two options, one above the other, each with its name and caption.
struct OptionPair {
    QGroupBox* frame;
    QRadioButton* first;
    QRadioButton* second;
};
OptionPair MakeOptionPair(QWidget* parent, const char* frameName, const QString& caption,
                          const std::array<QString, 2>& names, const std::array<QString, 2>& captions);
// A closed list that the passing mouse wheel leaves alone (ClosedList).
QComboBox* MakeList(QWidget* parent, const char* name);
void FillList(QComboBox* list, const std::vector<std::string>& items);
template <std::size_t N> void FillList(QComboBox* list, const std::array<const char*, N>& items) {
    FillList(list, std::vector<std::string>(items.begin(), items.end()));
}
// A box of fixed positions that is typed over: entered with Tab, Shift+Tab or a shortcut, or
// given the focus when its window opens, its whole text is selected, so that what is typed
// replaces it (a cursor left after the last position would take nothing). A click places the
// cursor, and a box the focus comes back to keeps its cursor.
// A box takes no drops: a data file dragged from a file manager onto an editor opens in the main
// window, where a box would take its name as typed text (and tell the file manager it was moved).
class TypeOverBox : public QLineEdit {
  public:
    explicit TypeOverBox(QWidget* parent = nullptr);

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    bool entered_ = false;
};
// A frequency box: three digits, a fixed point and five digits, every digit optional.
QLineEdit* MakeFreqBox(QWidget* parent, const QString& name);
// What a frequency box says: its text up to the first unfilled position. A digit deleted inside
// the number ends it there ("151.6 500" reads 151.6) instead of moving the later digits up.
QString FreqBoxText(const QLineEdit* box);
// The name of element `index` of a control array: optCOR_0, mbRxChan_3.
QString ElementName(const char* array, int index);
