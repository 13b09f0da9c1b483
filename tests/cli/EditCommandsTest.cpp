// set, apply and new --from on real files: the editors' checks with their messages, all or
// nothing, and the round trip of "show --json" through "apply".
#include "CliRunner.h"

#include "CheckSum.h"
#include "DecimalCommaLocale.h"
#include "OtherProgramsEdit.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace {
class CliEdits : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }

    // A start-up image written by "new", its time stamp set an hour back so that any rewrite shows.
    QString newFile(const QString& name, int band = 0, const char* variant = "Normal") {
        const QString path = file(name);
        QFile::remove(path);
        EXPECT_EQ(RunCli({QStringLiteral("new"), QStringLiteral("--band"), QString::number(band),
                          QStringLiteral("--variant"), QLatin1String(variant), path})
                      .status,
                  0);
        backdate(path);
        return path;
    }
    static void backdate(const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    static QDateTime stamp(const QString& path) { return QFileInfo(path).lastModified(); }
    // Bytes set in a file as no window would set them, the checksum made right again.
    static void poke(const QString& path, const std::vector<std::pair<int, int>>& bytes) {
        MemoryImage image;
        MemoryImage::Bytes b{};
        const QByteArray old = FileBytes(path);
        ASSERT_EQ(old.size(), 128);
        std::copy(old.begin(), old.end(), b.begin());
        image.setBytes(b);
        for (const auto& [offset, value] : bytes) image.setByte(offset, static_cast<std::uint8_t>(value));
        UpdateCheckSum(image);
        ASSERT_TRUE(WriteBytes(path, ImageBytes(image.bytes())));
        backdate(path);
    }

    static QJsonObject show(const QString& path, const char* variant = "Normal") {
        const CliRun r = RunCli({QStringLiteral("show"), QStringLiteral("--json"),
                                 QStringLiteral("--variant"), QLatin1String(variant), path});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
    // What "show" prints but the checksum and the firmware, which apply never copies.
    static QJsonObject settings(QJsonObject o) {
        o.remove(QStringLiteral("checksum"));
        o.remove(QStringLiteral("firmware"));
        return o;
    }
    static QJsonValue field(const QJsonObject& o, const QString& name) {
        const QStringList parts = name.split(QLatin1Char('.'));
        if (parts.size() == 2) return o[parts[0]].toObject()[parts[1]];
        if (parts.size() == 3) return o[parts[0]].toArray()[parts[1].toInt() - 1].toObject()[parts[2]];
        return o[name];
    }
    // apply with the configuration given as text on standard input.
    static CliRun applyText(const QString& path, const QByteArray& text, const QStringList& extra = {}) {
        QProcess p;
        p.start(CliProgram,
                QStringList{QStringLiteral("apply")} + extra + QStringList{path, QStringLiteral("-")});
        CliRun run;
        if (!p.waitForStarted(5000)) return run;
        p.write(text);
        p.closeWriteChannel();
        if (!p.waitForFinished(20000)) return run;
        run.status = p.exitCode();
        run.out = QString::fromLocal8Bit(p.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(p.readAllStandardError());
        return run;
    }
};

// One "set" and what it gives: fields shown afterwards, or the refusal's words.
struct SetCase {
    const char* what;
    const char* variant;
    int band;
    QStringList args;
    int status;
    // Taken: field and value "show --json" prints afterwards. Refused: text of the message.
    std::vector<std::pair<QString, QJsonValue>> shown;
    QString message;
    QString warning;
};
} // namespace

TEST_F(CliEdits, SetTakesWhatTheEditorsTakeAndRefusesWithTheirWords) {
    const QString crlf = QStringLiteral(" "); // the windows' line breaks, on one line
    const std::vector<SetCase> cases{
        {"name, upper-cased and padded", "Normal", 0, {"name=hill top"}, 0, {{"name", "HILL TOP"}}, {}, {}},
        {"short name padded", "Normal", 0, {"name=ab"}, 0, {{"name", "AB      "}}, {}, {}},
        {"a letter whose capital is two letters",
         "Normal",
         0,
         {"name=straße"},
         2,
         {},
         QStringLiteral("name: the name box does not take 'ß'"),
         {}},
        {"frequency snapped to the step",
         "Normal",
         0,
         {"channels.1.tx=146.521"},
         0,
         {{"channels.1.tx", "146.52000"}},
         {},
         {}},
        {"frequency as a number",
         "Normal",
         0,
         {"channels.1.rx=146.52"},
         0,
         {{"channels.1.rx", "146.52000"}},
         {},
         {}},
        {"flags and lists",
         "Normal",
         0,
         {"flags.Courtesy=on", "flags.CorHigh=false", "sample_time=1.25 Sec", "lock_tone=847.5 Hz"},
         0,
         {{"flags.Courtesy", true},
          {"flags.CorHigh", false},
          {"sample_time", 125},
          {"lock_tone", "847.5 Hz"},
          {"flags.Lock847", true},
          {"flags.Lock682", false}},
         {},
         {}},
        {"interval none", "Normal", 0, {"sample_time=0"}, 0, {{"sample_time", 0}}, {}, {}},
        {"band by its list text, frequencies after it",
         "Normal",
         0,
         {"channels.1.tx=455.5", "band=UHF: 450-470 MHz"},
         0,
         {{"band", 3}, {"low", 450}, {"channels.1.tx", "455.50000"}, {"channels.1.rx", "460.61250"}},
         {},
         QStringLiteral(
             "band: a band chosen resets the channel frequencies, as the band list does; channel 1 "
             "has the band's default where not given here")},
        {"a band chosen names the channels it resets",
         "Normal",
         0,
         {"model=14", "band=3", "channels.2.tx=455.5", "channels.2.rx=455.5"},
         0,
         {{"band", 3}, {"channels.2.tx", "455.50000"}, {"channels.3.tx", "460.61250"}},
         {},
         QStringLiteral(
             "band: a band chosen resets the channel frequencies, as the band list does; channels 1, "
             "3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 have the band's default where not given here")},
        {"every frequency given with the band",
         "Normal",
         0,
         {"band=3", "channels.1.tx=455.5", "channels.1.rx=456"},
         0,
         {{"band", 3}, {"channels.1.rx", "456.00000"}},
         {},
         {}},
        {"model 14 opens channel 5",
         "Normal",
         0,
         {"model=14", "channels.5.encode=100.0", "channels.5.decode=4"},
         0,
         {{"model", 14}, {"channels.5.encode", 13}, {"channels.5.decode", 4}},
         {},
         {}},
        {"same encode and decode tone: asked, OK",
         "Normal",
         0,
         {"channels.1.encode=67.0"},
         0,
         {{"channels.1.encode", 1}},
         {},
         QStringLiteral("Encode PL should not be the") + crlf + QStringLiteral("same as the Decode PL...")},
        {"RDX time-out", "RDX", 0, {"time_out=45 Sec"}, 0, {{"time_out", 18}}, {}, {}},
        {"RDX third tone", "RDX", 0, {"extra_tone=100.0"}, 0, {{"extra_tone", 13}}, {}, {}},

        {"out of the band's range",
         "Normal",
         0,
         {"channels.1.tx=500"},
         2,
         {},
         QStringLiteral("channels.1.tx: Data must be in the range of  136- 174"),
         {}},
        {"range in another band",
         "Normal",
         3,
         {"channels.1.rx=146.52"},
         2,
         {},
         QStringLiteral("channels.1.rx: Data must be in the range of  450- 490"),
         {}},
        {"not a frequency",
         "Normal",
         0,
         {"channels.1.tx=abc"},
         2,
         {},
         QStringLiteral("channels.1.tx: \"abc\" is not a frequency the box takes"),
         {}},
        {"unknown field", "Normal", 0, {"volume=3"}, 2, {}, QStringLiteral("volume: no such field"), {}},
        {"unknown channel",
         "Normal",
         0,
         {"channels.15.tx=146.52"},
         2,
         {},
         QStringLiteral("channels.15.tx: no such field"),
         {}},
        {"flag of the wrong kind",
         "Normal",
         0,
         {"flags.Courtesy=maybe"},
         2,
         {},
         QStringLiteral("flags.Courtesy: \"maybe\" is not a box state"),
         {}},
        {"name too long",
         "Normal",
         0,
         {"name=NINE CHARS"},
         2,
         {},
         QStringLiteral("name: \"NINE CHARS\" is longer than the 8 characters of the name box"),
         {}},
        {"name character the box refuses",
         "Normal",
         0,
         {"name=A~B"},
         2,
         {},
         QStringLiteral("name: the name box does not take '~'"),
         {}},
        {"model rule: one channel",
         "Normal",
         0,
         {"channels.2.tx=150"},
         2,
         {},
         QStringLiteral(
             "channels.2.tx: the single-channel model (ZEV-200 Single Channel) has channel 1 only"),
         {}},
        {"model out of the list",
         "Normal",
         0,
         {"model=7"},
         2,
         {},
         QStringLiteral("model: \"7\" is not a model"),
         {}},
        {"tone not in the list",
         "Normal",
         0,
         {"channels.1.decode=----"},
         2,
         {},
         QStringLiteral("channels.1.decode: \"----\" is not in the Decode PL list"),
         {}},
        {"Westmark emergency tone",
         "Westmark",
         0,
         {"channels.1.encode=67.0"},
         2,
         {},
         QStringLiteral("channels.1.encode: Emg Tone cannot be the") + crlf +
             QStringLiteral("same as the decode Tone..."),
         {}},
        {"Westmark emergency tone of the 14-channel model, named by its channel",
         "Westmark",
         0,
         {"model=14", "channels.3.encode=67.0"},
         2,
         {},
         QStringLiteral("channels.3.encode: Channel # 3:") + crlf + QStringLiteral("Emg Tone cannot be the") +
             crlf + QStringLiteral("same as the decode Tone..."),
         {}},
        {"RDX C and S tones",
         "RDX",
         0,
         {"channels.1.encode=29"},
         2,
         {},
         QStringLiteral("channels.1.encode: \"C\" Tone cannot be the") + crlf +
             QStringLiteral("same as the \"S\" Tone..."),
         {}},
        {"time-out byte carried outside RDX", "Normal", 0, {"time_out=40"}, 0, {{"time_out", 40}}, {}, {}},
        {"third tone code carried outside RDX",
         "Normal",
         0,
         {"extra_tone=7"},
         0,
         {{"extra_tone", 7}},
         {},
         {}},
        {"carried third tone stays a code",
         "Normal",
         0,
         {"extra_tone=45"},
         2,
         {},
         QStringLiteral("extra_tone: outside the RDX variant the third tone is carried as its code, 0 to 39"),
         {}},
        {"time-out off the list",
         "RDX",
         0,
         {"time_out=13"},
         2,
         {},
         QStringLiteral("time_out: \"13\" is not in the time-out list"),
         {}},
        {"limit follows the band",
         "Normal",
         0,
         {"low=100"},
         2,
         {},
         QStringLiteral("low: follows from band and is 136 here"),
         {}},
        {"firmware is reported only",
         "Normal",
         0,
         {"firmware=1.2x"},
         2,
         {},
         QStringLiteral("firmware: the repeater reports its firmware"),
         {}},
        {"dual tone needs its switch",
         "Normal",
         0,
         {"flags.DualTone=on"},
         2,
         {},
         QStringLiteral("flags.DualTone: the Dual Tone Decode box shows only when dual tone is enabled"),
         {}},
        {"dual tone needs an encode tone",
         "Normal",
         0,
         {"--dual-tone", "flags.DualTone=on", "channels.1.decode=71.9"},
         2,
         {},
         QStringLiteral("channels.1.encode: Dual Tone Decode Operation") + crlf +
             QStringLiteral("Requires an Encode Tone to be entered..."),
         {}},
        {"all or nothing",
         "Normal",
         0,
         {"name=TAKEN", "flags.Courtesy=on", "channels.1.tx=99"},
         2,
         {},
         QStringLiteral("channels.1.tx: Data must be in the range of  136- 174"),
         {}},
        {"a field twice", "Normal", 0, {"name=A", "name=B"}, 2, {}, QStringLiteral("name: given twice"), {}},
        {"the 1st IF with a receive frequency entered anew",
         "Normal",
         3,
         {"first_if=48 MHz", "channels.1.rx=455.5"},
         0,
         {{"first_if", 48},
          {"if_offset", -48},
          {"flags.IF48", true},
          {"channels.1.tx", "460.61250"},
          {"channels.1.rx", "455.50000"}},
         {},
         {}},
        {"the 1st IF moves a receive frequency not given",
         "Normal",
         3,
         {"first_if=48"},
         0,
         {{"first_if", 48}, {"channels.1.rx", "463.61250"}},
         {},
         QStringLiteral("first_if: the channel words stay, so the receive frequency of channel 1 moves with "
                        "the 1st IF (by 3 MHz)")},
        {"the 1st IF names every channel it moves",
         "Normal",
         3,
         {"model=14", "first_if=48", "channels.2.rx=455.5"},
         0,
         {{"first_if", 48}, {"channels.2.rx", "455.50000"}, {"channels.3.rx", "463.61250"}},
         {},
         QStringLiteral(
             "first_if: the channel words stay, so the receive frequencies of channels 1, 3, 4, 5, "
             "6, 7, 8, 9, 10, 11, 12, 13, 14 move with the 1st IF (by 3 MHz)")},
        {"a 1st IF the specials window does not offer",
         "Normal",
         3,
         {"first_if=46"},
         2,
         {},
         QStringLiteral("first_if: \"46\" is not a 1st IF: 45 or 48 (\"45 MHz\" or \"48 MHz\")"),
         {}},
        {"the IF bit follows the 1st IF",
         "Normal",
         3,
         {"flags.IF48=on"},
         2,
         {},
         QStringLiteral("flags.IF48: follows from first_if and is false here"),
         {}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = newFile(QStringLiteral("set.ZE2"), c.band, c.variant);
        const QByteArray before = FileBytes(path);
        const QDateTime time = stamp(path);
        QStringList args{QStringLiteral("set"), QStringLiteral("--variant"), QLatin1String(c.variant), path};
        const CliRun r = RunCli(args + c.args);
        ASSERT_EQ(r.status, c.status) << r.err.toStdString();
        if (c.status != 0) {
            EXPECT_TRUE(r.err.startsWith(QStringLiteral("zev200-cli set: ") + c.message))
                << r.err.toStdString();
            EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString(); // one message
            EXPECT_EQ(FileBytes(path), before);
            EXPECT_EQ(stamp(path), time);
            continue;
        }
        if (c.warning.isEmpty())
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        else
            // The file the warning is about is named: a script edits many.
            EXPECT_EQ(r.err, QStringLiteral("zev200-cli set: warning: ") + path + QStringLiteral(": ") +
                                 c.warning + QLatin1Char('\n'));
        const QJsonObject o = show(path, c.variant);
        for (const auto& [name, value] : c.shown) EXPECT_EQ(field(o, name), value) << name.toStdString();
        // The checksum is renewed as the editors' OK renews it.
        EXPECT_TRUE(o["checksum"].toObject()["ok"].toBool());
        EXPECT_NE(FileBytes(path), before);
    }
}

TEST_F(CliEdits, SetOfTheValuesShownNowLeavesTheFileAlone) {
    const QString path = newFile(QStringLiteral("same.ZE2"));
    const QByteArray before = FileBytes(path);
    const QDateTime time = stamp(path);
    const CliRun r = RunCli({QStringLiteral("set"), path, QStringLiteral("name=KESTREL"),
                             QStringLiteral("band=0"), QStringLiteral("sample_time=75"),
                             QStringLiteral("low=136"), QStringLiteral("channels.1.tx=146.52000")});
    // 146.52 is not the start-up frequency: only that one changes.
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QByteArray after = FileBytes(path);
    for (int i = 0; i < 128; ++i) {
        if (i != 7 && (i < 8 || i > 11)) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
    EXPECT_EQ(RunCli({QStringLiteral("set"), path, QStringLiteral("channels.1.tx=146.52")}).status, 0);
    backdate(path);
    const QDateTime again = stamp(path);
    EXPECT_EQ(RunCli({QStringLiteral("set"), path, QStringLiteral("channels.1.tx=146.52")}).status, 0);
    EXPECT_EQ(stamp(path), again);
    EXPECT_NE(again, time);
}

// A value given in the windows' words that names what the file holds is no edit either: no
// editor runs, so neither its checks nor its OK's rewriting of other bits touch the file.
TEST_F(CliEdits, TheValueShownNowInTheWindowsWordsIsNoEdit) {
    // A Westmark record with its emergency tone equal to its decode tone, which that editor's OK
    // refuses.
    const QString westmark = newFile(QStringLiteral("westmark.ZE2"), 3, "Westmark");
    const int channel1Encode = 8 + 4, channel1Decode = 8 + 5;
    poke(westmark, {{channel1Encode, 1}, {channel1Decode, 1}});
    const QString bits = newFile(QStringLiteral("bits.ZE2"), 0);
    const int sysFlags2 = static_cast<unsigned char>(FileBytes(bits)[5]);
    poke(bits, {{5, sysFlags2 | 0x0C}}); // bits the common data editor's OK clears
    struct Same {
        QString path;
        const char* variant;
        QStringList fields;
    };
    const std::vector<Same> cases{
        {westmark, "Westmark", {QStringLiteral("channels.1.encode=67.0")}},
        {bits,
         "Normal",
         {QStringLiteral("sample_time=0.75 Sec"), QStringLiteral("band=VHF: 150-174 MHz"),
          QStringLiteral("first_if=45 MHz")}},
    };
    for (const Same& c : cases) {
        SCOPED_TRACE(c.fields.join(QLatin1Char(' ')).toStdString());
        const QByteArray before = FileBytes(c.path);
        backdate(c.path);
        const QDateTime time = stamp(c.path);
        const CliRun r = RunCli(QStringList{QStringLiteral("set"), QStringLiteral("--variant"),
                                            QLatin1String(c.variant), c.path} +
                                c.fields);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(FileBytes(c.path), before);
        EXPECT_EQ(stamp(c.path), time);
    }
}

// The 1st IF is the specials window's OK: without --dual-tone (the window's "Disable") it clears
// the image's DualTone bit, with it the bit stays.
TEST_F(CliEdits, TheFirstIfClearsTheDualToneBitUnlessDualToneIsOn) {
    for (const bool dualTone : {false, true}) {
        SCOPED_TRACE(dualTone ? "--dual-tone" : "without");
        const QString path = newFile(QStringLiteral("dual.ZE2"), 3);
        const int sysFlags2 = static_cast<unsigned char>(FileBytes(path)[5]);
        poke(path, {{5, sysFlags2 | 0x40}});
        QStringList args{QStringLiteral("set"), path, QStringLiteral("first_if=48")};
        if (dualTone) args.insert(1, QStringLiteral("--dual-tone"));
        const CliRun r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject after = show(path);
        EXPECT_EQ(after["first_if"].toInt(), 48);
        EXPECT_EQ(field(after, QStringLiteral("flags.DualTone")).toBool(), dualTone);
        EXPECT_TRUE(after["checksum"].toObject()["ok"].toBool());
    }
}

// A model byte other than 1 shows fourteen channels, and a new 1st IF moves the receive frequency
// of each of those not given: the warning named none of them for a byte of 0, and channels up to
// 255 for a byte of 255.
TEST_F(CliEdits, TheFirstIfNamesTheChannelsTheWindowsShow) {
    const QString fourteen = QStringLiteral(
        "first_if: the channel words stay, so the receive frequencies of channels 1, 2, 3, 4, 5, 6, 7, 8, 9, "
        "10, 11, 12, 13, 14 move with the 1st IF (by 3 MHz)\n");
    for (const int model : {0, 14, 20, 255}) {
        SCOPED_TRACE(model);
        const QString path = newFile(QStringLiteral("model.ZE2"), 3);
        poke(path, {{mm::ChanCount, model}});
        const CliRun r = RunCli({QStringLiteral("set"), path, QStringLiteral("first_if=48")});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.err, QStringLiteral("zev200-cli set: warning: %1: ").arg(path) + fourteen);
    }
}

// A number in a configuration is cut after its fifth decimal, as the box cuts what is typed.
TEST_F(CliEdits, AFrequencyNumberIsCutAsTheBoxCutsIt) {
    const QString path = newFile(QStringLiteral("cut.ZE2"), 1); // 6.25 kHz steps
    const CliRun r = applyText(path, "{\"channels\": [{\"channel\": 1, \"tx\": 160.606249}]}");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(field(show(path, "Normal"), QStringLiteral("channels.1.tx")).toString(),
              QStringLiteral("160.60000"));
}

// Blanks at the start of a name are part of it, blanks at its end fill it up: a name that differs
// only in its leading blanks is an edit, one that differs only in its trailing blanks is none.
// A name of blanks alone is stored by the editors as "KESTREL ": asked of a file that holds
// another name, the edit would not end as asked and is refused; a file that holds eight blanks
// already keeps them, also through a copy.
TEST_F(CliEdits, ANameOfBlanksIsKeptWhereItIsAndRefusedElsewhere) {
    const QString named = newFile(QStringLiteral("named.ZE2"));
    ASSERT_EQ(RunCli({QStringLiteral("set"), named, QStringLiteral("name=FOO")}).status, 0);
    const QByteArray before = FileBytes(named);
    for (const char* asked : {"name=", "name=        ", "name=  "}) {
        SCOPED_TRACE(asked);
        const CliRun r = RunCli({QStringLiteral("set"), named, QString::fromUtf8(asked)});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("KESTREL"))) << r.err.toStdString();
        EXPECT_EQ(FileBytes(named), before);
    }
    QByteArray blank = before;
    blank.replace(120, 8, QByteArray(8, ' '));
    const QString blankFile = file(QStringLiteral("blank.ZE2"));
    ASSERT_TRUE(WriteBytes(blankFile, blank));
    ASSERT_EQ(RunCli({QStringLiteral("set"), blankFile, QStringLiteral("channels.1.encode=5")}).status, 0);
    const QByteArray kept = FileBytes(blankFile);
    EXPECT_EQ(kept.right(8), QByteArray(8, ' ')) << "another edit leaves the blanks";
    EXPECT_EQ(RunCli({QStringLiteral("set"), blankFile, QStringLiteral("name=")}).status, 0) << "no edit";
    EXPECT_EQ(FileBytes(blankFile), kept);
}

TEST_F(CliEdits, LeadingBlanksOfANameCount) {
    const QString path = newFile(QStringLiteral("blanks.ZE2"));
    const struct {
        const char* asked;
        const char* stored;
    } steps[] = {{"name=  AB", "  AB    "},
                 {"name=AB", "AB      "},
                 {"name=  ab", "  AB    "},
                 {"name=  AB    ", "  AB    "}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.asked);
        const CliRun r = RunCli({QStringLiteral("set"), path, QString::fromUtf8(s.asked)});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(FileBytes(path).right(8), QByteArray(s.stored));
    }
}

// The RDX and Westmark variants open every file as the single-channel model: only an edit writes
// that, and it is told.
TEST_F(CliEdits, ASingleChannelVariantRewritesAFourteenChannelFileOnlyWithAnEdit) {
    for (const char* variant : {"RDX", "Westmark"}) {
        SCOPED_TRACE(variant);
        const QString path = newFile(QStringLiteral("w14.ZE2"));
        ASSERT_EQ(RunCli({QStringLiteral("set"), path, QStringLiteral("model=14")}).status, 0);
        backdate(path);
        const QByteArray before = FileBytes(path);
        const QDateTime time = stamp(path);
        ASSERT_EQ(before[1], 14);

        const CliRun same = RunCli({QStringLiteral("set"), QStringLiteral("--variant"),
                                    QLatin1String(variant), path, QStringLiteral("name=KESTREL")});
        EXPECT_EQ(same.status, 0) << same.err.toStdString();
        EXPECT_TRUE(same.err.isEmpty()) << same.err.toStdString();
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(stamp(path), time);

        const CliRun edit = RunCli({QStringLiteral("set"), QStringLiteral("--variant"),
                                    QLatin1String(variant), path, QStringLiteral("name=ABC")});
        EXPECT_EQ(edit.status, 0) << edit.err.toStdString();
        EXPECT_EQ(FileBytes(path)[1], 1);
        EXPECT_TRUE(edit.err.contains(
            QStringLiteral("warning: %1: the %2 variant works with the single-channel model: "
                           "model 14 is written as 1")
                .arg(path, QLatin1String(variant))))
            << edit.err.toStdString();
    }
}

// Checking Dual Tone Decode takes the single-channel model, as the window's check box does: a script
// that turned it on for a 14-channel file lost the model without a word.
TEST_F(CliEdits, DualToneOnAFourteenChannelFileTellsOfTheModel) {
    const QString path = newFile(QStringLiteral("d14.ZE2"));
    ASSERT_EQ(RunCli({QStringLiteral("set"), path, QStringLiteral("model=14")}).status, 0);
    const CliRun r = RunCli({QStringLiteral("set"), QStringLiteral("--dual-tone"), path,
                             QStringLiteral("flags.DualTone=on"), QStringLiteral("channels.1.encode=100.0")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(FileBytes(path)[1], 1);
    EXPECT_EQ(r.err,
              QStringLiteral("zev200-cli set: warning: %1: flags.DualTone: dual tone decode works with "
                             "the single-channel model: model 14 is written as 1\n")
                  .arg(path));
    // On a single-channel file there is nothing to tell.
    const QString one = newFile(QStringLiteral("d1.ZE2"));
    const CliRun quiet =
        RunCli({QStringLiteral("set"), QStringLiteral("--dual-tone"), one,
                QStringLiteral("flags.DualTone=on"), QStringLiteral("channels.1.encode=100.0")});
    EXPECT_EQ(quiet.status, 0) << quiet.err.toStdString();
    EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.toStdString();
}

// The model chosen back in the same edit stays, and nothing tells of a rewrite that did not happen.
TEST_F(CliEdits, AFourteenChannelFileKeptByChoiceIsNotToldAsRewritten) {
    for (const char* variant : {"RDX", "Westmark"}) {
        SCOPED_TRACE(variant);
        const QString path = newFile(QStringLiteral("k14.ZE2"));
        ASSERT_EQ(RunCli({QStringLiteral("set"), path, QStringLiteral("model=14")}).status, 0);
        const CliRun r =
            RunCli({QStringLiteral("set"), QStringLiteral("--variant"), QLatin1String(variant), path,
                    QStringLiteral("model=14"), QStringLiteral("channels.3.encode=100.0")});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QByteArray after = FileBytes(path);
        EXPECT_EQ(after[1], 14);
        EXPECT_EQ(field(show(path), QStringLiteral("channels.3.encode")).toInt(), 13); // 100.0
    }
}

TEST_F(CliEdits, SetAndApplyRefuseWhatIsNoDataFile) {
    const QString folder = file(QStringLiteral("folder.ZE2"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString shortFile = file(QStringLiteral("short.ZE2"));
    ASSERT_TRUE(WriteBytes(shortFile, QByteArray(20, 'x')));
    const QString longFile = file(QStringLiteral("long.ZE2"));
    ASSERT_TRUE(WriteBytes(longFile, FileBytes(newFile(QStringLiteral("base.ZE2"))) + "tail"));
    const QString text = file(QStringLiteral("notes.txt"));
    ASSERT_TRUE(WriteBytes(text, FileBytes(newFile(QStringLiteral("base2.ZE2")))));
    for (const QString& path : {folder, shortFile, longFile, text}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = FileBytes(path);
        const CliRun r = RunCli({QStringLiteral("set"), path, QStringLiteral("name=X")});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(path)) << r.err.toStdString();
        EXPECT_EQ(FileBytes(path), before);
    }
}

TEST_F(CliEdits, ShowJsonThroughApplyCopiesEveryField) {
    // Every start-up image onto another band's, and crafted images.
    struct Pair {
        QString what;
        const char* variant;
        QByteArray a;
        int bandB;
        const char* shows = nullptr; // a text "show" prints for A, which the case is about
        int word = -1;               // where A's word must be copied to the bit, not only as shown
    };
    std::vector<Pair> pairs;
    // The RDX preset puts its own divider beside the band's words in channels 2 to 14, where
    // they read as frequencies no band choice writes, some below zero.
    for (const char* variant : {"Normal", "RDX", "Westmark"})
        for (int band = 0; band < 9; ++band)
            pairs.push_back({QStringLiteral("start-up %1 band %2").arg(QLatin1String(variant)).arg(band),
                             variant, FileBytes(newFile(QStringLiteral("a.ZE2"), band, variant)),
                             (band + 4) % 9});
    QByteArray crafted = FileBytes(newFile(QStringLiteral("c.ZE2"), 3));
    crafted[1] = 14;
    crafted[6] = 0x12;                                           // firmware 1.2x
    crafted[0] = static_cast<char>(0x49 | 0x20);                 // 847.5 Hz, with Lock682 cleared below
    crafted[5] = static_cast<char>((crafted[5] & ~0x20) | 0x10); // and the 1st IF at 48 MHz
    crafted[4] = static_cast<char>(150);                         // 1.50 s
    crafted[15] = 40;                                            // time-out byte as the repeater keeps it
    crafted.replace(120, 8, QByteArray("A\"B C   "));
    crafted[8 * 6 + 4] = 9; // channel 6 encode
    crafted[8 * 6 + 5] = 3; // and decode
    pairs.push_back({QStringLiteral("crafted 14 channels"), "Normal", crafted, 0});
    QByteArray odd = FileBytes(newFile(QStringLiteral("d.ZE2"), 1));
    odd[14] = 7;                               // a third tone only RDX shows
    odd[4] = 0;                                // no interval
    odd[5] = static_cast<char>(odd[5] | 0x80); // the Courtesy bit
    pairs.push_back({QStringLiteral("bytes no Normal window shows"), "Normal", odd, 1});
    // A single-channel image whose hidden records hold what an earlier 14-channel use left there.
    const QString earlier = newFile(QStringLiteral("e.ZE2"), 3);
    ASSERT_EQ(RunCli({QStringLiteral("set"), earlier, QStringLiteral("model=14"),
                      QStringLiteral("channels.7.tx=455.5"), QStringLiteral("channels.7.rx=460.125"),
                      QStringLiteral("channels.14.encode=12"), QStringLiteral("channels.14.decode=12")})
                  .status,
              0);
    ASSERT_EQ(RunCli({QStringLiteral("set"), earlier, QStringLiteral("model=1")}).status, 0);
    pairs.push_back(
        {QStringLiteral("single channel after a 14-channel use"), "Normal", FileBytes(earlier), 3});
    // Hidden records whose words read, in nine characters, below one MHz under zero and from
    // 1000 MHz; and a name with codes 30 and 31, which show back and copy as they are.
    QByteArray below = FileBytes(newFile(QStringLiteral("f.ZE2"), 0));
    below[8 * 3 + 2] = static_cast<char>(8900 >> 8); // channel 3 rx: 8900 x 5 kHz - 45 MHz
    below[8 * 3 + 3] = static_cast<char>(8900 & 0xFF);
    below.replace(120, 8,
                  QByteArray("A\x1e"
                             "B\x1f"
                             "C   "));
    pairs.push_back(
        {QStringLiteral("below zero, and a name of codes that show back"), "Normal", below, 2, "000-.5000"});
    QByteArray above = FileBytes(newFile(QStringLiteral("g.ZE2"), 4));
    above[8 * 2] = 0x72;     // channel 2 tx
    above[8 * 2 + 1] = 0x01; // 1001.60625 MHz, cut to nine characters
    pairs.push_back({QStringLiteral("from 1000 MHz"), "Normal", above, 4, "1001.6062", 8 * 2});
    // Below zero, nine characters may stand for two words ("000-18.43" for -18.435 and -18.43):
    // the copy for a script gives the whole number there.
    QByteArray cut = FileBytes(newFile(QStringLiteral("h.ZE2"), 0));
    cut[8 * 2 + 2] = 0x14; // channel 2 rx: 5313 x 5 kHz - 45 MHz = -18.435 MHz
    cut[8 * 2 + 3] = static_cast<char>(0xC1);
    pairs.push_back(
        {QStringLiteral("below zero, cut in the box"), "Normal", cut, 6, "\"-18.435\"", 8 * 2 + 2});

    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what.toStdString());
        const QString a = file(QStringLiteral("A.ZE2"));
        ASSERT_TRUE(WriteBytes(a, p.a));
        const QString b = newFile(QStringLiteral("B.ZE2"), p.bandB, p.variant);
        ASSERT_EQ(RunCli({QStringLiteral("set"), QStringLiteral("--variant"), QLatin1String(p.variant), b,
                          QStringLiteral("name=OTHER"), QStringLiteral("flags.Courtesy=on"),
                          QStringLiteral("lock_tone=832.5 Hz"), QStringLiteral("sample_time=2.50 Sec")})
                      .status,
                  0);
        const CliRun shown = RunCli({QStringLiteral("show"), QStringLiteral("--json"),
                                     QStringLiteral("--variant"), QLatin1String(p.variant), a});
        ASSERT_EQ(shown.status, 0);
        if (p.shows) {
            EXPECT_TRUE(shown.out.contains(QLatin1String(p.shows))) << shown.out.toStdString();
        }
        const CliRun r =
            applyText(b, shown.out.toUtf8(), {QStringLiteral("--variant"), QLatin1String(p.variant)});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject after = show(b, p.variant);
        EXPECT_EQ(settings(after), settings(QJsonDocument::fromJson(shown.out.toUtf8()).object()))
            << QJsonDocument(after).toJson().toStdString();
        EXPECT_TRUE(after["checksum"].toObject()["ok"].toBool());
        if (p.word >= 0) {
            EXPECT_EQ(FileBytes(b).mid(p.word, 2), p.a.mid(p.word, 2));
        }
    }
}

TEST_F(CliEdits, ApplyRefusesBadTextAndLeavesTheFile) {
    const QString path = newFile(QStringLiteral("apply.ZE2"));
    const QByteArray before = FileBytes(path);
    const QDateTime time = stamp(path);
    struct Bad {
        const char* what;
        QByteArray text;
        QString message;
    };
    const std::vector<Bad> bad{
        {"nothing", "", QStringLiteral("standard input: the configuration is empty")},
        {"only blanks", " \n\t\n", QStringLiteral("standard input: the configuration is empty")},
        {"malformed", "{\"name\": ", QStringLiteral("standard input: the configuration is not valid JSON")},
        {"truncated", "{\"name\": \"AB\", \"flags\": {\"Courtesy\": tr",
         QStringLiteral("standard input: the configuration is not valid JSON")},
        {"not an object", "[1, 2]",
         QStringLiteral("standard input: the configuration must be one JSON object")},
        {"nested where a number belongs", "{\"sample_time\": {\"value\": 75}}",
         QStringLiteral("standard input: sample_time: a single value is needed, not an object")},
        {"array in a channel", "{\"channels\": [{\"channel\": 1, \"tx\": [146.52]}]}",
         QStringLiteral("standard input: channels.1.tx: a single value is needed, not an array")},
        {"duplicate key", "{\"name\": \"AB\", \"name\": \"CD\"}",
         QStringLiteral("standard input: name: the key is given twice in one object")},
        {"duplicate nested key, named by its path", "{\"flags\": {\"Courtesy\": true, \"Courtesy\": false}}",
         QStringLiteral("standard input: flags.Courtesy: the key is given twice in one object")},
        {"duplicate key in a channel, named by its place in the list",
         "{\"channels\": [{\"channel\": 1}, {\"channel\": 2, \"tx\": \"146.52\", \"tx\": \"147\"}]}",
         QStringLiteral("standard input: channels[1].tx: the key is given twice in one object")},
        {"a number told as given, not rounded", "{\"model\": 14.0000000000001}",
         QStringLiteral("model: 14.0000000000001 is not a model")},
        {"a large number told whole", "{\"band\": 1234567890123}",
         QStringLiteral("band: 1234567890123 is not in the band list")},
        {"channel without number", "{\"channels\": [{\"tx\": \"146.52\"}]}",
         QStringLiteral("standard input: channels[0].channel: a channel number from 1 to 14 is needed")},
        {"channel number beyond any int", "{\"channels\": [{\"channel\": 5e51, \"tx\": \"146.52\"}]}",
         QStringLiteral("standard input: channels[0].channel: a channel number from 1 to 14 is needed")},
        {"wrong kind", "{\"band\": true}", QStringLiteral("band: true is not in the band list")},
        {"out of range", "{\"channels\": [{\"channel\": 1, \"tx\": 520.5}]}",
         QStringLiteral("channels.1.tx: Data must be in the range of  136- 174")},
        {"a channel no window shows, whose words cannot be stored",
         "{\"channels\": [{\"channel\": 6, \"tx\": 999}]}",
         QStringLiteral("channels.6.tx: 999.00000 MHz gives a divide number this band's synthesizer word "
                        "cannot hold")},
        {"duplicate key after a byte order mark", "\xEF\xBB\xBF{\"name\": \"AB\", \"name\": \"CD\"}",
         QStringLiteral("standard input: name: the key is given twice in one object")},
        {"duplicate key spelled another way", "{\"name\": \"AB\", \"n\\u0061me\": \"CD\"}",
         QStringLiteral("standard input: name: the key is given twice in one object")},
        {"control characters in a value, told as their codes", "{\"name\": \"A\\u0000B\\u001b\"}",
         QStringLiteral("name: the name box does not take '\\u0000'")},
        {"a line separator in a value", "{\"name\": \"A\\u2028B\"}",
         QStringLiteral("name: the name box does not take '\\u2028'")},
        {"a line break in a key", "{\"na\\nme\": 1}", QStringLiteral("na\\u000ame: no such field")},
        {"unknown key", "{\"colour\": \"red\"}", QStringLiteral("colour: no such field")},
        {"empty key", "{\"\": \"\"}", QStringLiteral("\"\": no such field")},
        {"too long", QByteArray("{\"name\": \"AB\"") + QByteArray(100 * 1024, ' ') + "}",
         QStringLiteral("standard input: the configuration is longer than 65536 bytes")},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        const CliRun r = applyText(path, b.text);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("zev200-cli apply: ") + b.message))
            << r.err.toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(stamp(path), time);
    }
    // A configuration file that is not there, or not a file.
    for (const QString& source : {file(QStringLiteral("missing.json")), dir.path()}) {
        SCOPED_TRACE(source.toStdString());
        const CliRun r = RunCli({QStringLiteral("apply"), path, source});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, source == dir.path()
                             ? QStringLiteral("zev200-cli apply: %1 is not a regular file\n").arg(source)
                             : QStringLiteral("zev200-cli apply: cannot read %1: No such file or directory\n")
                                   .arg(source));
        EXPECT_EQ(FileBytes(path), before);
    }
    // A configuration far beyond any real one, from a file: read no further than the limit.
    const QString huge = file(QStringLiteral("huge.json"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(100LL * 1024 * 1024));
    }
    const CliRun r = RunCli({QStringLiteral("apply"), path, huge});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("longer than 65536 bytes"))) << r.err.toStdString();
    EXPECT_EQ(FileBytes(path), before);
}

// The records of channels 2 to 14 of a single-channel image get each row's tone checks of the
// 14-channel editor: an error refuses, a question is answered OK and told.
TEST_F(CliEdits, ApplyChecksTheTonesOfChannelsNoWindowShows) {
    const QByteArray same = "{\"channels\": [{\"channel\": 5, \"encode\": 5, \"decode\": 5}]}";
    const QString westmark = newFile(QStringLiteral("westmark.ZE2"), 3, "Westmark");
    const QByteArray before = FileBytes(westmark);
    CliRun r = applyText(westmark, same, {QStringLiteral("--variant"), QStringLiteral("Westmark")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("zev200-cli apply: channels.5.encode: Channel # 5: Emg Tone "
                                                "cannot be the same as the decode Tone")))
        << r.err.toStdString();
    EXPECT_EQ(FileBytes(westmark), before);

    const QString normal = newFile(QStringLiteral("normal.ZE2"), 3);
    r = applyText(normal, same);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(
        r.err.contains(normal + QStringLiteral(": Channel # 5: Encode PL should not be the same as the "
                                               "Decode PL")))
        << r.err.toStdString();
    const QJsonObject after = show(normal, "Normal");
    EXPECT_EQ(after["model"].toInt(), 1);
    EXPECT_EQ(after["channels"].toArray()[4].toObject()["encode"].toInt(), 5);
    EXPECT_TRUE(after["checksum"].toObject()["ok"].toBool());
}

TEST_F(CliEdits, ApplyTakesTheBandBeforeTheFrequenciesAndNewFromStartsAFile) {
    const QString config = file(QStringLiteral("uhf.json"));
    // Frequencies of band 3 listed before the band: the band comes first all the same.
    ASSERT_TRUE(WriteBytes(config, "{\"channels\": [{\"channel\": 1, \"tx\": \"460.1\", \"rx\": 465.1}],"
                                   " \"band\": 3, \"name\": \"site 7\"}"));
    const QString path = newFile(QStringLiteral("edit.ZE2"));
    ASSERT_EQ(RunCli({QStringLiteral("apply"), path, config}).status, 0);
    const QString made = file(QStringLiteral("made.ZE2"));
    const CliRun r = RunCli({QStringLiteral("new"), QStringLiteral("--from"), config, made});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(FileBytes(made), FileBytes(path));
    const QJsonObject o = show(made);
    EXPECT_EQ(o["band"].toInt(), 3);
    EXPECT_EQ(o["name"].toString(), QStringLiteral("SITE 7  "));
    EXPECT_EQ(field(o, QStringLiteral("channels.1.tx")).toString(), QStringLiteral("460.10000"));
    EXPECT_EQ(field(o, QStringLiteral("channels.1.rx")).toString(), QStringLiteral("465.10000"));

    // A refused configuration writes no file.
    ASSERT_TRUE(WriteBytes(config, "{\"channels\": [{\"channel\": 1, \"tx\": \"146.52\"}]}"));
    const CliRun bad = RunCli({QStringLiteral("new"), QStringLiteral("--band"), QStringLiteral("3"),
                               QStringLiteral("--from"), config, file(QStringLiteral("never.ZE2"))});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("channels.1.tx: Data must be in the range of  450- 490")))
        << bad.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("never.ZE2"))));
}

// Opening an editor and its rules may change a value the user named as it stands: such an edit is
// refused, not written with another value than the one asked.
TEST_F(CliEdits, AFieldThatWouldEndOtherwiseThanAskedRefusesTheEdit) {
    struct Case {
        const char* what;
        const char* variant;
        std::vector<std::pair<int, int>> bytes; // set in a 14-channel UHF file
        QStringList options;
        QByteArray config; // applied as JSON on standard input when given, else `args` by set
        QStringList args;
        int status;
        QString message; // refused: its start; taken: the field asked and what show prints
    };
    const int sysFlags2 = 5, extraDualTone = 0x40, timeOut = 15, channel2Encode = 8 * 2 + 4;
    const std::vector<Case> cases{
        {"the dual tone bit takes the single-channel model",
         "Normal",
         {{sysFlags2, 0x20 | extraDualTone}},
         {},
         {},
         {"name=KEEP14", "model=14"},
         2,
         QStringLiteral("model: \"14\" is asked, but the edited image would hold 1")},
        {"checking Dual Tone Decode with the model kept at 14",
         "Normal",
         {},
         {"--dual-tone"},
         "{\"model\": 14, \"flags\": {\"DualTone\": true}}",
         {},
         2,
         QStringLiteral("model: 14 is asked, but the edited image would hold 1")},
        {"the RDX time-out brought into its list",
         "RDX",
         {{timeOut, 0}},
         {},
         "{\"time_out\": 0, \"name\": \"RR\"}",
         {},
         2,
         QStringLiteral("time_out: 0 is asked, but the edited image would hold 12")},
        {"a tone outside the list, cleared by the channel editor",
         "Normal",
         {{channel2Encode, 45}},
         {},
         {},
         {"channels.2.encode=45", "channels.1.encode=100.0"},
         2,
         QStringLiteral("channels.2.encode: \"45\" is asked, but the edited image would hold 0")},
        {"the same tone asked as the list has it",
         "Normal",
         {{channel2Encode, 45}},
         {},
         {},
         {"channels.2.encode=0", "channels.1.encode=100.0"},
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = newFile(QStringLiteral("held.ZE2"), 3);
        ASSERT_EQ(RunCli({QStringLiteral("set"), path, QStringLiteral("model=14")}).status, 0);
        poke(path, c.bytes);
        const QByteArray before = FileBytes(path);
        const QDateTime time = stamp(path);
        const QStringList options =
            QStringList{QStringLiteral("--variant"), QLatin1String(c.variant)} + c.options;
        const CliRun r =
            c.config.isEmpty()
                ? RunCli(QStringList{QStringLiteral("set")} + options + QStringList{path} + c.args)
                : applyText(path, c.config, options);
        ASSERT_EQ(r.status, c.status) << r.err.toStdString();
        if (c.status == 0) {
            EXPECT_EQ(field(show(path, c.variant), QStringLiteral("channels.2.encode")).toInt(-1), 0);
            continue;
        }
        const QString command = c.config.isEmpty() ? QStringLiteral("set") : QStringLiteral("apply");
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("zev200-cli %1: ").arg(command) + c.message))
            << r.err.toStdString();
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_EQ(stamp(path), time);
    }
}

// An image that gives no band: the editors' OK would write a band of their own (the program's
// leftover one), so nothing but the band is taken until it is chosen.
TEST_F(CliEdits, AnImageThatGivesNoBandTakesTheBandFirst) {
    // A divider of 0x8000 and more, a divider of 0 outside VHF, channel 1 at 830 MHz (no row).
    const std::vector<std::pair<const char*, std::vector<std::pair<int, int>>>> kinds{
        {"divider 0x8000", {{2, 0x80}, {3, 0x00}, {5, 0x21}, {8, 0x7D}, {9, 0x7A}}},
        {"UHF divider 0", {{2, 0x00}, {3, 0x00}, {5, 0x20}, {8, 0xF1}, {9, 0x8F}}},
        {"830 MHz", {{2, 0x08}, {3, 0x00}, {5, 0x22}, {8, 0x06}, {9, 0xC0}}},
    };
    const std::vector<QStringList> refused{
        {"name=RENAMED"},
        {"channels.1.encode=100.0"},
        {"flags.Courtesy=on", "channels.1.decode=71.9"},
        {"time_out=5"},
    };
    for (const auto& [what, bytes] : kinds) {
        SCOPED_TRACE(what);
        const QString path = newFile(QStringLiteral("noband.ZE2"));
        poke(path, bytes);
        const QByteArray before = FileBytes(path);
        const QDateTime time = stamp(path);
        ASSERT_TRUE(show(path)["band"].isNull());
        for (const QStringList& args : refused) {
            SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
            const CliRun r = RunCli(QStringList{QStringLiteral("set"), path} + args);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err,
                      QStringLiteral("zev200-cli set: %1: the image gives no band, so its frequencies are "
                                     "unknown; choose the band first; %2 not changed\n")
                          .arg(args.first().section(QLatin1Char('='), 0, 0), path));
            EXPECT_EQ(FileBytes(path), before);
            EXPECT_EQ(stamp(path), time);
        }
        // The band chosen in the same edit comes first, as in the window.
        const CliRun r = RunCli({QStringLiteral("set"), path, QStringLiteral("name=RENAMED"),
                                 QStringLiteral("band=3"), QStringLiteral("channels.1.tx=460.5")});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject o = show(path);
        EXPECT_EQ(o["band"].toInt(-1), 3);
        EXPECT_EQ(o["name"].toString(), QStringLiteral("RENAMED "));
        EXPECT_EQ(field(o, QStringLiteral("channels.1.tx")).toString(), QStringLiteral("460.50000"));
    }
}

// Edits of one file started at the same moment (a script run twice, xargs -P) take turns: every
// one that says it succeeded is in the file. They had read the same old file and the last to write
// put back what the others had changed.
TEST_F(CliEdits, EditsOfOneFileAtTheSameMomentAreAllKept) {
    const QString path = newFile(QStringLiteral("race.ZE2"));
    ASSERT_EQ(RunCli({QStringLiteral("set"), path, QStringLiteral("model=14")}).status, 0);
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int channel = 1; channel <= 14; ++channel) {
        auto p = std::make_unique<QProcess>();
        p->start(CliProgram, {QStringLiteral("set"), path,
                              QStringLiteral("channels.%1.tx=%2").arg(channel).arg(150 + channel)});
        runs.push_back(std::move(p));
    }
    for (auto& p : runs) {
        ASSERT_TRUE(p->waitForFinished(20000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const QJsonObject o = show(path);
    for (int channel = 1; channel <= 14; ++channel)
        EXPECT_EQ(field(o, QStringLiteral("channels.%1.tx").arg(channel)).toString(),
                  QStringLiteral("%1.00000").arg(150 + channel));
}

// A desktop set to a language that writes a decimal comma changes no text and no byte: the tool
// read "146.52" there as 146 and wrote 460.6125 as "4,6.06125", and apply stored 1 MHz in every
// channel without a word.
TEST_F(CliEdits, ADecimalCommaLocaleChangesNoTextAndNoByte) {
    const QString config = file(QStringLiteral("config.json"));
    ASSERT_TRUE(WriteBytes(config, "{\"model\": 14, \"channels\": [{\"channel\": 1, \"tx\": 461.0125, "
                                   "\"rx\": \"456.01250\"}, {\"channel\": 2, \"encode\": \"100.0\"}]}"));
    const QString base = newFile(QStringLiteral("base.ZE2"), 3);
    // The same steps on a file of each locale's own, FILE standing for it: outputs and files agree.
    const std::vector<QStringList> steps{
        {QStringLiteral("set"), QStringLiteral("FILE"), QStringLiteral("channels.1.tx=460.6125"),
         QStringLiteral("channels.1.rx=455.6125")},
        {QStringLiteral("apply"), QStringLiteral("FILE"), config},
        {QStringLiteral("set"), QStringLiteral("FILE"), QStringLiteral("channels.3.tx=999")},
        {QStringLiteral("show"), QStringLiteral("FILE")},
        {QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("FILE")},
        {QStringLiteral("diff"), base, QStringLiteral("FILE")},
    };
    const QString inC = newFile(QStringLiteral("c.ZE2"), 3);
    const QString inComma = newFile(QStringLiteral("comma.ZE2"), 3);
    const QStringList comma{QStringLiteral("LC_ALL=") + QLatin1String(DecimalCommaLocaleName)};
    for (const QStringList& step : steps) {
        SCOPED_TRACE(step.join(QLatin1Char(' ')).toStdString());
        QStringList argsC = step, argsComma = step;
        argsC.replaceInStrings(QStringLiteral("FILE"), inC);
        argsComma.replaceInStrings(QStringLiteral("FILE"), inComma);
        const CliRun c = RunCli(argsC, QDir::tempPath(), {QStringLiteral("LC_ALL=C")});
        const CliRun d = RunCli(argsComma, QDir::tempPath(), comma);
        EXPECT_EQ(d.status, c.status) << d.err.toStdString();
        EXPECT_EQ(d.out, c.out);
        EXPECT_EQ(d.err, QString(c.err).replace(inC, inComma));
        EXPECT_EQ(FileBytes(inComma), FileBytes(inC));
    }
    // The steps did what they say: the frequencies given are in the file.
    const QJsonObject o = show(inComma);
    EXPECT_EQ(field(o, QStringLiteral("channels.1.tx")).toString(), QStringLiteral("461.01250"));
    EXPECT_EQ(field(o, QStringLiteral("channels.1.rx")).toString(), QStringLiteral("456.01250"));
    EXPECT_EQ(field(o, QStringLiteral("channels.2.encode")).toInt(), 13); // 100.0 Hz
}

// apply reads its configuration before it takes its turn with the file: a configuration still
// coming in on standard input holds up no other edit of it (nor the window's Save), and what the
// others changed meanwhile is kept.
TEST_F(CliEdits, ApplyTakesItsTurnOnlyOnceItHasItsConfiguration) {
    const QString path = newFile(QStringLiteral("slow.ZE2"));
    QProcess apply;
    apply.start(CliProgram, {QStringLiteral("apply"), path, QStringLiteral("-")});
    ASSERT_TRUE(apply.waitForStarted(5000));
    QTest::qWait(300); // apply has read the file and waits for its configuration
    QElapsedTimer waited;
    waited.start();
    const CliRun set = RunCli({QStringLiteral("set"), path, QStringLiteral("name=MEANTIME")});
    EXPECT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_LT(waited.elapsed(), 5000);
    apply.write("{\"sample_time\": \"1.00 Sec\"}");
    apply.closeWriteChannel();
    ASSERT_TRUE(apply.waitForFinished(20000));
    EXPECT_EQ(apply.exitCode(), 0) << apply.readAllStandardError().toStdString();
    const QJsonObject o = show(path);
    EXPECT_EQ(o["name"].toString(), QStringLiteral("MEANTIME"));
    EXPECT_EQ(o["sample_time"].toInt(), 100);
}

// A file written anew over another (new --force, receive --force) waits for an edit of it that
// has begun; the edit would otherwise put back its version over the new file.
TEST_F(CliEdits, AFileWrittenAnewTakesItsTurnWithAnEditOfIt) {
    const QString edited = newFile(QStringLiteral("edited.ZE2"), 5);
    const QString reference = newFile(QStringLiteral("reference.ZE2"), 2);
    SimProcess sim({QStringLiteral("--image"), reference});
    ASSERT_FALSE(sim.path().isEmpty());
    struct Case {
        QStringList args;
        QString wanted; // a file holding what the command must leave
    };
    const QString target = file(QStringLiteral("target.ZE2"));
    const std::vector<Case> cases{
        {{QStringLiteral("new"), QStringLiteral("--force"), QStringLiteral("--band"), QStringLiteral("2"),
          target},
         reference},
        {{QStringLiteral("receive"), target, QStringLiteral("--force"), QStringLiteral("--port"), sim.path()},
         reference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(file(QStringLiteral("edited.ZE2")), target));
        // The edit holds the file longer than the receive's transfer takes.
        OtherProgramsEdit other(target, edited, 3);
        ASSERT_TRUE(other.held());
        const CliRun r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        ASSERT_TRUE(other.finished());
        EXPECT_EQ(FileBytes(target).mid(8), FileBytes(c.wanted).mid(8));
    }
}

// A reader that goes away (`| true`, `| head -1` with more than a pipe's worth) ended show,
// hexdump, diff and set by the broken pipe's signal, status 141 without a word, where their help
// promises 2 for output that cannot be written. Now the write only fails. An edit whose warning
// (a change besides the fields named) could not be told is not made: status 2 leaves the file
// untouched, as set's help says.
TEST_F(CliEdits, AReaderThatGoesAwayFailsOnlyTheOutput) {
    const QString a = newFile(QStringLiteral("a.ZE2"), 3);
    const QString b = newFile(QStringLiteral("b.ZE2"), 3);
    const QString status = dir.filePath(QStringLiteral("status"));
    const std::vector<QStringList> cases{
        {QStringLiteral("show"), a},
        {QStringLiteral("hexdump"), a},
        {QStringLiteral("diff"), a, newFile(QStringLiteral("c.ZE2"), 5)},
        {QStringLiteral("set"), b, QStringLiteral("first_if=48")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        QFile::remove(status);
        // As from a user's shell: the broken pipe's signal at its default, whatever this test ignores.
        const QString script = QStringLiteral("s=$1; shift; { sleep 0.2; env --default-signal=PIPE \"$0\" "
                                              "\"$@\" 2>&1; echo $? >\"$s\"; } | true");
        QProcess p;
        p.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), script, CliProgram, status} + args);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(FileBytes(status).trimmed(), QByteArray("2"));
    }
    EXPECT_EQ(show(b, "Normal")["first_if"].toInt(), 45) << "the edit whose warning was not told is not made";
    // The same with standard error on a full disk; without a warning the edit is made.
    const QString c = newFile(QStringLiteral("d.ZE2"), 3);
    const QString script = QStringLiteral("\"$0\" \"$@\" 2>/dev/full");
    for (const auto& [edit, expected, firstIf] :
         {std::tuple{"first_if=48", 2, 45}, std::tuple{"name=TOLD", 0, 45}}) {
        QProcess p;
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), script, CliProgram, QStringLiteral("set"), c, QLatin1String(edit)});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), expected) << edit;
        EXPECT_EQ(show(c, "Normal")["first_if"].toInt(), firstIf) << edit;
    }
    EXPECT_EQ(show(c, "Normal")["name"].toString(), QStringLiteral("TOLD    "));
}
