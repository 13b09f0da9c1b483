#include "DataFile.h"

#include "OpenedImage.h"

#include "FileName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString kLoadTopic = QStringLiteral("~LOAD FILE");
const QString kSaveTopic = QStringLiteral("~SAVE FILE");

// Sets the help topic of a command and puts "~ABOUT" back however the command ends.
class HelpTopicScope {
  public:
    HelpTopicScope(ProgramState& state, const QString& topic) : state_(state) {
        state_.HelpTopic = topic.toStdString();
    }
    ~HelpTopicScope() { state_.HelpTopic = "~ABOUT"; }
    HelpTopicScope(const HelpTopicScope&) = delete;
    HelpTopicScope& operator=(const HelpTopicScope&) = delete;

  private:
    ProgramState& state_;
};

// A disk failure is told, with the file and the system's reason, so nobody walks away believing
// a configuration was saved or loaded.
void TellDiskFailure(Prompts& prompts, const QString& text, const QString& path, const QString& reason) {
    Message m;
    m.text = text;
    m.detail = QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason;
    prompts.message(m);
}

bool AskLoadOverUnsaved(Prompts& prompts) {
    Message m;
    m.text = QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?");
    m.title = QStringLiteral("Data Not Saved");
    m.buttons = Buttons::YesNo;
    m.icon = Icon::Exclamation;
    return prompts.message(m) == Answer::Yes;
}

Answer AskOverwrite(Prompts& prompts) {
    Message m;
    m.text = QStringLiteral("File Exists...Overwrite it?");
    m.title = QStringLiteral("File Warning");
    m.buttons = Buttons::YesNoCancel;
    m.icon = Icon::Exclamation;
    m.defaultButton = Answer::Cancel;
    return prompts.message(m);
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

bool HasDataFileExtension(const QString& path) {
    return QFileInfo(path).suffix().toUpper() == DataFileSuffix;
}

ReadOutcome ReadDataFile(const QString& path, MemoryImage::Bytes& bytes, QString& reason) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return ReadOutcome::Failed;
    }
    QByteArray data;
    while (data.size() < mm::ImageSize) {
        const QByteArray chunk = file.read(mm::ImageSize - data.size());
        if (file.error() != QFileDevice::NoError) {
            reason = file.errorString();
            return ReadOutcome::Failed;
        }
        if (chunk.isEmpty()) break;
        data += chunk;
    }
    if (data.size() < mm::ImageSize) return ReadOutcome::TooShort;
    for (int i = 0; i < mm::ImageSize; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(data[i]);
    return ReadOutcome::Ok;
}

bool WriteDataFile(const QString& path, const MemoryImage& image, QString& reason) {
    QSaveFile file(path);
    const auto* raw = reinterpret_cast<const char*>(image.bytes().data());
    // The explicit flush matters: a write cut short (disk full) surfaces there, and the rename of
    // commit would otherwise put the cut file in place of the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(raw, mm::ImageSize) != mm::ImageSize ||
        !file.flush() || !file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

void OpenDataFile(AppContext& ctx, const std::function<void()>& closeEditors) {
    if (closeEditors) closeEditors();
    HelpTopicScope topic(ctx.state, kLoadTopic);

    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.initialPath = ctx.programFolder + QStringLiteral("/*.") + DataFileSuffix;
    request.filter = OpenFilter;
    const QString path = ctx.prompts.openFileName(request);
    if (path.isEmpty()) return;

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
    TakeOpenedImage(ctx.image, ctx.state, ctx.settings, bytes);
}

void SaveDataFile(AppContext& ctx, const std::function<void()>& closeEditors) {
    if (closeEditors) closeEditors();
    HelpTopicScope topic(ctx.state, kSaveTopic);

    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.initialPath =
        ctx.programFolder + QLatin1Char('/') + DataFileName(ctx.image) + QLatin1Char('.') + DataFileSuffix;
    request.filter = SaveFilter;
    request.defaultSuffix = DataFileSuffix;

    QString path;
    for (;;) {
        path = ctx.prompts.saveFileName(request);
        if (path.isEmpty()) return;
        if (!QFileInfo(path).fileName().contains(QLatin1Char('.'))) path += QLatin1Char('.') + DataFileSuffix;
        if (!QFileInfo::exists(path)) break;
        const Answer answer = AskOverwrite(ctx.prompts);
        if (answer == Answer::Yes) break;
        if (answer != Answer::No) return;
    }

    QString reason;
    if (!WriteDataFile(path, ctx.image, reason)) {
        TellDiskFailure(ctx.prompts, QStringLiteral("Error Saving File!"), path, reason);
        return;
    }
    ctx.state.DataSaved = true;
}
