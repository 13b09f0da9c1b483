#include "DataFile.h"

#include "OpenedImage.h"

#include "CheckedSave.h"
#include "FileEditLock.h"
#include "FileName.h"
#include "ProgramFolders.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kLoadTopic = QStringLiteral("~LOAD FILE");
const QString kSaveTopic = QStringLiteral("~SAVE FILE");
// How long Save waits for an edit of the file by another program (zev200-cli's take moments).
constexpr std::chrono::milliseconds SaveWaitsForAnEdit{2000};

// Sets the help topic of a command and puts the resting topic back however the command ends.
class HelpTopicScope {
  public:
    HelpTopicScope(ShellState& shell, const QString& topic) : shell_(shell) {
        shell_.HelpTopic = topic.toStdString();
    }
    ~HelpTopicScope() { shell_.HelpTopic = RestingHelpTopic; }
    HelpTopicScope(const HelpTopicScope&) = delete;
    HelpTopicScope& operator=(const HelpTopicScope&) = delete;

  private:
    ShellState& shell_;
};

// A disk failure is told, with the file and the system's reason, so nobody walks away believing
// a configuration was saved or loaded.
void TellDiskFailure(Prompts& prompts, const QString& text, const QString& path, const QString& reason) {
    prompts.message({.text = text, .detail = QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason});
}

bool AskLoadOverUnsaved(Prompts& prompts) {
    return ConfirmDataNotSaved(prompts, QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?"));
}

Answer AskOverwrite(Prompts& prompts) {
    return prompts.message({.text = QStringLiteral("File Exists...Overwrite it?"),
                            .title = QStringLiteral("File Warning"),
                            .buttons = Buttons::YesNoCancel,
                            .icon = Icon::Exclamation,
                            .defaultButton = Answer::Cancel});
}

} // namespace

QString DataFileName(const MemoryImage& image) {
    // One byte, one character of the single-byte set.
    QString name = QString::fromLatin1(RawFileName(image));
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('/'))
            c = QLatin1Char('_');
    }
    // Blanks only, as the name is padded with them; other white space is not trimmed.
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && name.at(last - 1) == QLatin1Char(' ')) --last;
    name = name.mid(first, last - first);
    if (name.isEmpty()) name = QString::fromLatin1(DefaultFileName).trimmed();
    return name;
}

QString DialogStartFolder(const AppContext& ctx) {
    if (!ctx.lastFileFolder.isEmpty()) return ctx.lastFileFolder;
    if (ProgramFolderTakesFiles(ctx.programFolder)) return ctx.programFolder;
    return UserDocumentsFolder();
}

bool HasDataFileExtension(const QString& path) {
    return QFileInfo(path).suffix().toUpper() == DataFileSuffix;
}

ReadOutcome ReadDataFile(const QString& path, MemoryImage::Bytes& bytes, QString& reason) {
    // Only the image's bytes are read, and only from a regular file: never a wait on a named pipe
    // nor an endless device.
    std::string why;
    const ReadOutcome outcome =
        ReadImageBytes(QFile::encodeName(path).toStdString(), bytes.data(), bytes.size(), why);
    if (outcome == ReadOutcome::Failed) reason = QString::fromLocal8Bit(why);
    return outcome;
}

bool WriteDataFile(const QString& path, const MemoryImage& image, QString& reason) {
    return SaveFileBytes(path, QByteArray(reinterpret_cast<const char*>(image.bytes().data()), mm::ImageSize),
                         reason);
}

namespace {
// Open from step "does the file exist" on: the dialog's choice or a file named from outside.
void OpenChosenFile(AppContext& ctx, const QString& path) {
    if (!QFileInfo::exists(path)) {
        Tell(ctx.prompts, QStringLiteral("File Not Found!"));
        return;
    }
    if (!HasDataFileExtension(path)) {
        Tell(ctx.prompts, QStringLiteral("Wrong File Type!"));
        return;
    }
    if (!ctx.state.DataSaved && !AskLoadOverUnsaved(ctx.prompts)) return;

    // The whole image is read before any of it is taken, so a bad file changes nothing.
    MemoryImage::Bytes bytes{};
    QString reason;
    switch (ReadDataFile(path, bytes, reason)) {
    case ReadOutcome::Failed:
        TellDiskFailure(ctx.prompts, QStringLiteral("Error Opening File!"), path, reason);
        return;
    case ReadOutcome::TooShort:
        Tell(ctx.prompts, QStringLiteral("Wrong File Type!"));
        return;
    case ReadOutcome::Ok:
        break;
    }
    // An image that gives no band keeps the band state as it was; unlike a receive, open says
    // nothing about it.
    if (TakeOpenedImage(ctx.image, ctx.state, bytes)) SaveBandSetting(ctx.settings, ctx.state);
    ctx.lastFileFolder = QFileInfo(path).absolutePath();
}
} // namespace

void OpenDataFile(AppContext& ctx, const std::function<void()>& closeEditors) {
    if (closeEditors) closeEditors();
    HelpTopicScope topic(ctx.shell, kLoadTopic);

    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.initialPath = DialogStartFolder(ctx) + QStringLiteral("/*.") + DataFileSuffix;
    request.filter = OpenFilter;
    const QString path = ctx.prompts.openFileName(request);
    if (path.isEmpty()) return;
    OpenChosenFile(ctx, path);
}

void OpenNamedDataFile(AppContext& ctx, const std::function<void()>& closeEditors, const QString& path) {
    if (closeEditors) closeEditors();
    HelpTopicScope topic(ctx.shell, kLoadTopic);
    OpenChosenFile(ctx, path);
}

void SaveDataFile(AppContext& ctx, const std::function<void()>& closeEditors) {
    if (closeEditors) closeEditors();
    HelpTopicScope topic(ctx.shell, kSaveTopic);
    // The image as it stands now is what gets saved: a receive may end while the dialogs are open
    // and replace the image under them.
    MemoryImage saving;
    saving.setBytes(ctx.image.bytes());

    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.initialPath =
        DialogStartFolder(ctx) + QLatin1Char('/') + DataFileName(saving) + QLatin1Char('.') + DataFileSuffix;
    request.filter = SaveFilter;
    request.defaultSuffix = DataFileSuffix;

    QString path;
    for (;;) {
        path = ctx.prompts.saveFileName(request);
        if (path.isEmpty()) return;
        // A name without an extension gets the data files' one; so does a name that ends in its
        // dot (an empty extension), which Open would otherwise refuse.
        const QString typed = QFileInfo(path).fileName();
        if (!typed.contains(QLatin1Char('.')))
            path += QLatin1Char('.') + DataFileSuffix;
        else if (typed.endsWith(QLatin1Char('.')))
            path += DataFileSuffix;
        if (!QFileInfo::exists(path)) break;
        const Answer answer = AskOverwrite(ctx.prompts);
        if (answer == Answer::Yes) break;
        if (answer != Answer::No) return;
    }

    QString reason;
    // An edit of the file by zev200-cli that has already read it would put back its own version
    // over this save: the save takes its turn, and tells when the other does not end in time.
    const FileEditLock lock(path, SaveWaitsForAnEdit);
    if (lock.busy())
        reason = QStringLiteral("another program is changing the file; nothing was written, try again");
    if (lock.busy() || !WriteDataFile(path, saving, reason)) {
        TellDiskFailure(ctx.prompts, QStringLiteral("Error Saving File!"), path, reason);
        return;
    }
    ctx.lastFileFolder = QFileInfo(path).absolutePath();
    // Data that came in meanwhile is not what the file holds.
    if (ctx.image.bytes() == saving.bytes()) ctx.state.DataSaved = true;
}
