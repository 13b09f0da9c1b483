#include "CliCommon.h"

#include "DataFile.h"
#include "SettingsStore.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

ParsedArgs ParseArgs(const QStringList& args, const std::vector<OptionSpec>& options, int positionals) {
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (optionsEnded || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            parsed.positionals << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            parsed.help = true;
            continue;
        }
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? a : a.left(eq);
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&name](const OptionSpec& o) { return o.name == name; });
        if (known == options.end()) {
            parsed.error = QStringLiteral("unknown option %1").arg(name);
            return parsed;
        }
        if (!known->takesValue) {
            if (eq >= 0) {
                parsed.error = QStringLiteral("%1 takes no value").arg(name);
                return parsed;
            }
            parsed.flags.insert(name);
            continue;
        }
        QString value;
        if (eq >= 0) {
            value = a.mid(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args.at(++i);
        } else {
            parsed.error = QStringLiteral("%1 needs a value").arg(name);
            return parsed;
        }
        if (value.isEmpty()) {
            parsed.error = QStringLiteral("%1 needs a value").arg(name);
            return parsed;
        }
        parsed.values[name] = value;
    }
    if (!parsed.help && parsed.positionals.size() != positionals) {
        parsed.error = parsed.positionals.size() < positionals
                           ? QStringLiteral("missing file name")
                           : QStringLiteral("unexpected argument %1").arg(parsed.positionals.at(positionals));
    }
    return parsed;
}

void Out(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void Err(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

int UsageError(const QString& command, const QString& error) {
    Err(QStringLiteral("%1 %2: %3\nTry '%1 %2 --help'.\n").arg(ProgramName, command, error));
    return ExitUsage;
}

int Fail(const QString& command, const QString& error, int status) {
    Err(QStringLiteral("%1 %2: %3\n").arg(ProgramName, command, error));
    return status;
}

std::optional<VariantKind> VariantOption(const QString& text) {
    for (const VariantKind v : {VariantKind::Normal, VariantKind::RDX, VariantKind::Westmark})
        if (text.compare(QLatin1String(VariantText(v)), Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

bool ReadImageFile(const QString& command, const QString& path, MemoryImage::Bytes& bytes) {
    QString reason;
    switch (ReadDataFile(path, bytes, reason)) {
    case ReadOutcome::Ok:
        return true;
    case ReadOutcome::TooShort:
        Fail(command, QStringLiteral("%1 is shorter than the 128 bytes of a data file").arg(path), ExitUsage);
        return false;
    case ReadOutcome::Failed:
        break;
    }
    Fail(command, QStringLiteral("cannot read %1: %2").arg(path, reason), ExitUsage);
    return false;
}

QString UnkeptName(const QString& path) {
    if (!path.contains(QChar::ReplacementCharacter) && QFile::decodeName(QFile::encodeName(path)) == path)
        return {};
    return QStringLiteral("the name %1 is not valid text in this system's encoding and cannot be kept; "
                          "nothing written")
        .arg(path);
}

bool PathTaken(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
