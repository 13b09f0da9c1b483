#include "QtPrompts.h"

#include "CenterForm.h"
#include "DefaultAnswer.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>

namespace {
// Pixels beside a box's title for the window frame's icon and its three buttons.
constexpr int TitleBarRoom = 160;
// Pixels beside a detail line for the box's icon and margins, and the widest a line is kept whole.
constexpr int DetailRoom = 80;
constexpr int DetailWidthLimit = 560;

QMessageBox::StandardButton toQt(Answer a) {
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons buttonsOf(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// What closing a box without a button means: Cancel where there is one, else No, else OK.
Answer escapeAnswer(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
        return Answer::No;
    }
    return Answer::Ok;
}
} // namespace

QString ShownLineBreaks(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
            shown += c;
            continue;
        }
        shown += QLatin1Char('\n');
        // The other half of a pair belongs to the same break.
        const QChar other = c == QLatin1Char('\n') ? QLatin1Char('\r') : QLatin1Char('\n');
        if (i + 1 < text.size() && text.at(i + 1) == other) ++i;
    }
    return shown;
}

QString ShownWords(const QString& text, const QFontMetrics& metrics, int widest) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words)
            if (metrics.horizontalAdvance(word) > widest)
                word = metrics.elidedText(word, Qt::ElideMiddle, widest);
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

Answer QtPrompts::message(const Message& m) {
    // Start-up's messages come before the main window shows: centre those on the screen.
    QMessageBox box(parent_ && parent_->isVisible() ? parent_ : nullptr);
    box.setWindowTitle(m.title);
    box.setText(ShownLineBreaks(m.text));
    box.setTextFormat(Qt::PlainText);
    // A word the box cannot break (a device's or a file's path) is shown whole where the screen
    // has room for it, else with its middle left out: the box stays on the screen.
    const int screenWidth = box.screen()->availableGeometry().width();
    const QString detail =
        ShownWords(ShownLineBreaks(m.detail), box.fontMetrics(), std::max(1, screenWidth - 2 * DetailRoom));
    if (!detail.isEmpty()) box.setInformativeText(detail);
    switch (m.icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    // A short text would make the box narrower than its title, which the window frame then cuts
    // ("Z..." for "ZEV200"): a blank row across the box keeps it wide enough for the title beside
    // the frame's icon and buttons. (The box fixes its own size, so a minimum on it does not hold.)
    // A detail line (a device's or a file's path) is kept whole as far as it is not too wide: the
    // box wraps it at its own width otherwise, in the middle of a path.
    const int lineLimit = std::min(DetailWidthLimit, screenWidth - 2 * DetailRoom);
    int width = box.fontMetrics().horizontalAdvance(m.title) + TitleBarRoom;
    for (const QString& line : detail.split(QLatin1Char('\n')))
        width = std::max(width, std::min(box.fontMetrics().horizontalAdvance(line), lineLimit) + DetailRoom);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    box.setStandardButtons(buttonsOf(m.buttons));
    box.setDefaultButton(toQt(DefaultAnswer(m)));
    box.setEscapeButton(toQt(escapeAnswer(m.buttons)));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return escapeAnswer(m.buttons);
    }
}

std::optional<QString> QtPrompts::inputBox(const QString& prompt, const QString& title, InputEcho echo) {
    QInputDialog box(parent_);
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextEchoMode(echo == InputEcho::Masked ? QLineEdit::Password : QLineEdit::Normal);
    // Left to itself the box is as narrow as its prompt, and the window frame cuts the title
    // short; a wider entry field leaves room beside the title for the frame's icon and buttons.
    // (The box sizes itself to its contents, so a minimum on the box itself does not hold.)
    if (auto* field = box.findChild<QLineEdit*>())
        field->setMinimumWidth(box.fontMetrics().horizontalAdvance(title) + TitleBarRoom);
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

namespace {
// While a path is typed into the name box of Qt's own file dialog, the dialog selects what each
// part typed so far names; a path that passes through the folder shown leaves that folder
// selected beside the file. Open (or Save) is then greyed out, and pressed it would only show the
// folder again. A name typed selects only entries of the folder shown: the rest is let go as soon
// as the dialog has taken the text.
void SelectOnlyInTheFolderShown(QFileDialog& dialog) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!view || !edit) return; // a dialog of the desktop's own
    QObject::connect(edit, &QLineEdit::textChanged, &dialog, [view] {
        QItemSelectionModel* selection = view->selectionModel();
        if (!selection) return;
        for (const QModelIndex& row : selection->selectedRows())
            if (row.parent() != view->rootIndex())
                selection->select(row, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    });
}
} // namespace

namespace {
// Qt's file dialog keeps the folders it visited in its own settings file, which it reads when it
// opens and writes when it closes. A named pipe or a device in that file's place would hold the
// program there until something else opens it; the dialogs then keep their settings for this run
// only, in a folder of the program's own.
void KeepDialogSettingsFromHolding() {
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/QtProject.conf");
    const QFileInfo there(file);
    if (!there.exists() || there.isFile()) return;
    static QTemporaryDir scratch;
    if (!scratch.isValid()) return;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, scratch.path());
}
} // namespace

QString QtNameFilter(const QString& filter) {
    const auto bar = filter.indexOf(QLatin1Char('|'));
    return bar < 0 ? filter : filter.left(bar);
}

QString QtPrompts::openFileName(const FileDialogRequest& r) {
    // Any name typed is handed back, existing or not, so the program says "File Not Found!" in its
    // own words. Qt's own dialog, since a desktop's native one refuses such a name by itself.
    KeepDialogSettingsFromHolding();
    QFileDialog dialog(parent_, r.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(QtNameFilter(r.filter));
    dialog.selectFile(r.initialPath);
    SelectOnlyInTheFolderShown(dialog);
    FitOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

QString QtPrompts::saveFileName(const FileDialogRequest& r) {
    // Our own dialog object: a default suffix and no question of its own about overwriting,
    // since the program asks that itself. Qt's own, as Open's: a desktop's dialog (GNOME's) takes
    // none of the steps below, and on Wayland it has no parent and can go behind the window.
    KeepDialogSettingsFromHolding();
    QFileDialog dialog(parent_, r.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(QtNameFilter(r.filter));
    dialog.setDefaultSuffix(r.defaultSuffix);
    dialog.selectFile(r.initialPath);
    SelectOnlyInTheFolderShown(dialog);
    FitOnScreen(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}

namespace {
// Qt's print dialog opens a chosen output file, when OK is pressed, to see that it can be written.
// A named pipe or a device would hold the program there until something reads it, so on such a
// name (or a link that names nothing) the dialog ends as a cancel before it looks; an ordinary
// file, a new one or a folder (which the dialog itself refuses) go through its own checks.
class PrintDialog : public QPrintDialog {
  public:
    PrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
        // The dialog's own OK handling (its check of the fields) runs after this look, or not at
        // all; without it, as another Qt may have, the dialog stays as Qt made it.
        auto* buttons = findChild<QDialogButtonBox*>();
        if (!buttons || metaObject()->indexOfSlot("_q_checkFields()") < 0) return;
        QObject::disconnect(buttons, SIGNAL(accepted()), this, nullptr);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (holdsTheProgram())
                reject();
            else
                QMetaObject::invokeMethod(this, "_q_checkFields");
        });
    }
    void accept() override {
        if (holdsTheProgram())
            reject();
        else
            QPrintDialog::accept();
    }

  private:
    bool holdsTheProgram() const {
        const auto* file = findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!file || !file->isEnabled()) return false;
        const QFileInfo target(file->text());
        // A link that names nothing would be followed by the dialog's look, which leaves an empty
        // file where it points; every write of the program refuses such a link.
        if (target.isSymLink() && !target.exists()) return true;
        return target.exists() && !target.isFile() && !target.isDir();
    }
};
} // namespace

bool QtPrompts::choosePrinter(QPrinter& printer, int pageCount) {
    PrintDialog dialog(&printer, parent_);
    dialog.setMinMax(1, pageCount);
    FitOnScreen(&dialog);
    return dialog.exec() == QDialog::Accepted;
}
