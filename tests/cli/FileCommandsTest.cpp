// new, show, hexdump and diff on real files, and what every command does with bad usage.
#include "CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace {
// The start-up image of each stored band as the repeater knows it: divider, byte 5, the four
// synthesizer bytes of every record, and the checksum (Normal and Westmark; RDX).
struct StartUpBytes {
    // Band index passed to "new --band"; the rows run from 0 to 8 in order.
    int band;
    // Header bytes 2, 3 and 5 for the Normal and Westmark variants; RDX images are checked against
    // fixed values instead.
    std::uint8_t divHigh, divLow, sysFlags2;
    // Expected first four bytes of each channel record, sampled at channels 2 and 14.
    std::array<std::uint8_t, 4> words;
    // Expected byte 7: checksum for Normal and Westmark, checksumRdx for RDX, whose header and
    // first record differ.
    std::uint8_t checksum, checksumRdx;
};
// Bands 2 and 3 share their divider, byte 5 and checksum, and so do bands 5 and 6; within each
// pair the words only swap halves, so the words alone tell the pair apart.
const std::array<StartUpBytes, 9> kStartUp{{
    {0, 0x0A, 0x00, 0x21, {0x7D, 0x7A, 0xA0, 0xA2}, 0x26, 0x76},
    {1, 0x08, 0x00, 0x21, {0x64, 0x62, 0x80, 0x82}, 0xF6, 0xB9},
    {2, 0x04, 0x88, 0x20, {0xE1, 0x81, 0xF1, 0x8F}, 0xE5, 0x0B},
    {3, 0x04, 0x88, 0x20, {0xF1, 0x8F, 0xE1, 0x81}, 0xE5, 0x0B},
    {4, 0x08, 0x00, 0x22, {0xE1, 0xA2, 0xFD, 0xC2}, 0xA3, 0xEB},
    {5, 0x08, 0x00, 0x22, {0xFD, 0xC2, 0x19, 0xE2}, 0x33, 0x03},
    {6, 0x08, 0x00, 0x22, {0x19, 0xE2, 0xFD, 0xC2}, 0x33, 0x03},
    {7, 0x08, 0x00, 0x22, {0x31, 0x02, 0x4D, 0x22}, 0xE3, 0xCB},
    {8, 0x08, 0x00, 0x22, {0x49, 0x62, 0x2D, 0x42}, 0x73, 0xE3},
}};

// QByteArray::at yields a char, which may be signed; casting to uint8_t lets bytes such as 0xA0
// compare equal to the unsigned literals instead of to negative values.
std::uint8_t at(const QByteArray& b, int i) {
    return static_cast<std::uint8_t>(b.at(i));
}

// Each test gets its own temporary directory, removed with the fixture, so files from one test
// never reach another.
class CliFiles : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Builds a path inside the temporary directory; callers reuse fixed names, so a later write
    // replaces an earlier file of the same name.
    QString file(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // A file made by "new" in band 0, Normal: the base of the crafted images below.
    QByteArray startUpImage() {
        // The earlier base file is removed first because "new" refuses a path that exists, ending
        // with status 2 and leaving the file as it was.
        const QString path = file("base.ZE2");
        QFile::remove(path);
        // EXPECT rather than ASSERT: googletest's fatal assertions only compile in functions
        // returning void, and this one returns the bytes.
        EXPECT_EQ(RunCli({QStringLiteral("new"), path}).status, 0);
        return FileBytes(path);
    }
    // Writes the image, runs "show --json" with any extra options before the path, and returns the
    // top-level object; if parsing fails, the object is empty, so the caller's key checks fail as
    // well.
    QJsonObject showJson(const QByteArray& image, const QStringList& extra = {}) {
        // Always the same name: ShowSaysSoWhenTheImageGivesNoBand later runs the text form of show
        // on this path, relying on the image just written here.
        const QString path = file("shown.ZE2");
        EXPECT_TRUE(WriteBytes(path, image));
        const CliRun r =
            RunCli(QStringList{QStringLiteral("show"), QStringLiteral("--json")} + extra + QStringList{path});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        // The raw output is printed on failure so a malformed document can be seen.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        return doc.object();
    }
};
} // namespace

// Runs "new" for all 27 band and variant pairs and checks the 128-byte image byte by byte against
// kStartUp, with RDX values wherever that variant differs.
TEST_F(CliFiles, NewWritesTheStartUpImageOfEveryBandAndVariant) {
    for (const StartUpBytes& b : kStartUp) {
        for (const char* variant : {"Normal", "Westmark", "RDX"}) {
            // Names the band and variant in any failure, since the same assertions run 27 times.
            SCOPED_TRACE(std::string("band ") + std::to_string(b.band) + " " + variant);
            const bool rdx = std::string(variant) == "RDX";
            const QString path = file("new.ZE2");
            // The path is reused for each pair, so the previous image must go or "new" would
            // refuse it.
            QFile::remove(path);
            const CliRun r = RunCli({QStringLiteral("new"), QStringLiteral("--band"), QString::number(b.band),
                                     QStringLiteral("--variant"), QLatin1String(variant), path});
            ASSERT_EQ(r.status, 0) << r.err.toStdString();
            EXPECT_TRUE(r.err.isEmpty());
            const QByteArray img = FileBytes(path);
            ASSERT_EQ(img.size(), 128);
            EXPECT_EQ(at(img, 0), rdx ? 0x69 : 0x49);
            // Byte 1 is 1 for every band and variant; show reports that value as "1 (ZEV-200
            // Single Channel)".
            EXPECT_EQ(at(img, 1), 1);
            EXPECT_EQ(at(img, 2), rdx ? 0x0A : b.divHigh);
            EXPECT_EQ(at(img, 3), rdx ? 0x00 : b.divLow);
            // Byte 4 is 75 everywhere; show reports it as sample_time 75 and as the interval "0.75
            // Sec".
            EXPECT_EQ(at(img, 4), 75);
            EXPECT_EQ(at(img, 5), rdx ? 0x01 : b.sysFlags2);
            EXPECT_EQ(at(img, 6), 0);
            EXPECT_EQ(at(img, 7), rdx ? b.checksumRdx : b.checksum);
            if (rdx) {
                // For RDX, channel 1's whole record is this fixed sequence in every band, so
                // channel 1 is left out of the word loop below.
                const std::array<std::uint8_t, 8> rec1{0x79, 0x05, 0x9C, 0x2D, 26, 29, 0, 12};
                for (int i = 0; i < 8; ++i) EXPECT_EQ(at(img, 8 + i), rec1[static_cast<std::size_t>(i)]);
            }
            // Channels 2 and 14 stand for the records between them; in every variant they carry
            // the band's words.
            for (int ch : {2, 14})
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(at(img, 8 * ch + i), b.words[static_cast<std::size_t>(i)]);
            // Channel 14's decode byte is 1; show reads that as decode 1, printed as 67.0.
            EXPECT_EQ(at(img, 8 * 14 + 5), 1);
            // Bytes 120 to 127 hold the eight-character name, padded with a space.
            EXPECT_EQ(img.mid(120), QByteArray("KESTREL "));
        }
    }
}

// The first half checks the defaults; the second checks that "new" on an existing path refuses
// unless --force is given.
TEST_F(CliFiles, NewWithoutOptionsIsBandZeroNormalAndKeepsAnExistingFile) {
    const QString path = file("plain.ZE2");
    ASSERT_EQ(RunCli({QStringLiteral("new"), path}).status, 0);
    const QByteArray img = FileBytes(path);
    // Band 0's Normal row of kStartUp in order: byte 0, model 1, divider 0A 00, 4B (75), byte 5
    // 21, byte 6 0, checksum 26.
    EXPECT_EQ(img.left(8), QByteArray::fromHex("49010A004B210026"));

    ASSERT_TRUE(WriteBytes(path, QByteArray("mine")));
    // Giving --band 3 does not help: the existing file alone makes the call end with status 2.
    const CliRun again = RunCli({QStringLiteral("new"), QStringLiteral("--band"), QStringLiteral("3"), path});
    EXPECT_EQ(again.status, 2);
    EXPECT_TRUE(again.err.contains(QStringLiteral("exists"))) << again.err.toStdString();
    // The refusal leaves the four bytes written above untouched.
    EXPECT_EQ(FileBytes(path), QByteArray("mine"));
    EXPECT_EQ(
        RunCli({QStringLiteral("new"), QStringLiteral("--force"), QStringLiteral("--band=3"), path}).status,
        0);
    // "--band=3" is the attached form of the option; byte 7 becoming 0xE5, band 3's checksum in
    // kStartUp, shows it was read.
    EXPECT_EQ(at(FileBytes(path), 7), 0xE5);
}

TEST_F(CliFiles, ShowJsonHasExactlyTheKeysOfTheFormat) {
    const QJsonObject o = showJson(startUpImage());
    const QStringList keys = o.keys();
    // Comparing sets makes any extra or missing top-level key fail, not just a wrong value.
    const std::set<QString> got(keys.begin(), keys.end());
    const std::set<QString> want{"model",    "name",        "firmware", "checksum",   "band",
                                 "first_if", "if_offset",   "low",      "high",       "lock_tone",
                                 "flags",    "sample_time", "time_out", "extra_tone", "channels"};
    EXPECT_EQ(got, want);
    const QStringList flagKeys = o["flags"].toObject().keys();
    // The twelve flag names are compared as an exact set, like the top-level keys.
    EXPECT_EQ(std::set<QString>(flagKeys.begin(), flagKeys.end()),
              (std::set<QString>{"CorHigh", "Trunked", "OnAirHigh", "TxDeEmp", "RxPreEmp", "Lock847",
                                 "PrioritySample", "LocalMic", "IF48", "Lock682", "DualTone", "Courtesy"}));
    const QJsonObject sum = o["checksum"].toObject();
    // For the untouched band 0 image the stored and computed sums agree at 0x26, so ok is true.
    EXPECT_EQ(sum["stored"].toInt(), 0x26);
    EXPECT_EQ(sum["computed"].toInt(), 0x26);
    EXPECT_TRUE(sum["ok"].toBool());
    EXPECT_EQ(o["model"].toInt(), 1);
    EXPECT_EQ(o["name"].toString(), QStringLiteral("KESTREL "));
    // Byte 6 is 0 in the start-up image, and firmware is then null; a non-zero byte such as 0x12
    // gives a string like "1.2x".
    EXPECT_TRUE(o["firmware"].isNull());
    EXPECT_EQ(o["lock_tone"].toString(), QStringLiteral("682.5 Hz"));
    EXPECT_EQ(o["sample_time"].toInt(), 75);
    // 0x49 and 0x21: COR high, de-emphasis, priority sampling; 682.5 Hz lock tone.
    const QJsonObject flags = o["flags"].toObject();
    for (const char* on : {"CorHigh", "TxDeEmp", "PrioritySample", "Lock682"})
        EXPECT_TRUE(flags[on].toBool()) << on;
    for (const char* off :
         {"Trunked", "OnAirHigh", "RxPreEmp", "Lock847", "LocalMic", "IF48", "DualTone", "Courtesy"})
        EXPECT_FALSE(flags[off].toBool()) << off;
    const QJsonArray channels = o["channels"].toArray();
    // The JSON lists 14 channels even for model 1, while the text form prints only channel 1.
    ASSERT_EQ(channels.size(), 14);
    for (int i = 0; i < 14; ++i) {
        const QJsonObject ch = channels[i].toObject();
        // Exactly five keys per channel: channel, tx, rx, encode and decode.
        EXPECT_EQ(ch.keys().size(), 5);
        EXPECT_EQ(ch["channel"].toInt(), i + 1);
        EXPECT_EQ(ch["tx"].toString(), QStringLiteral("160.61000"));
        EXPECT_EQ(ch["rx"].toString(), QStringLiteral("160.61000"));
        // Encode 0 and decode 1; the text form prints these as "----" and "67.0".
        EXPECT_EQ(ch["encode"].toInt(), 0);
        EXPECT_EQ(ch["decode"].toInt(), 1);
    }
}

// Patches the divider, byte 5 and channel 1's words into the start-up image and checks which band,
// IF and frequency range show derives from them.
TEST_F(CliFiles, ShowJsonDerivesTheBandOfEachGroup) {
    struct Case {
        const char* name;
        std::uint8_t sysFlags2, divHigh, divLow;
        std::array<std::uint8_t, 4> rec1; // channel 1 Tx and Rx words
        // ifOffset carries a sign: the 450-470 and 850-870 cases expect -45.
        int band, firstIf, ifOffset;
        // These are whole numbers, so comparing the doubles with EXPECT_EQ holds exactly.
        double low, high;
        const char* tx;
        const char* rx;
    };
    // The two UHF cases share their divider and byte 5 and only swap channel 1's word halves, and
    // the 800 and 900 cases also share divider and byte 5; their differing expected bands show
    // that channel 1's words pick the row.
    const std::vector<Case> cases{
        {"vhf 5 kHz",
         0x21,
         0x0A,
         0x00,
         {0x72, 0x78, 0x87, 0x22},
         0,
         45,
         45,
         136,
         174,
         "146.52000",
         "127.97000"},
        {"vhf offset, 48 MHz IF",
         0x31,
         0x08,
         0x00,
         {0x64, 0x62, 0x80, 0x82},
         1,
         48,
         48,
         136,
         174,
         "160.61250",
         "157.61250"},
        {"uhf 405-425",
         0x20,
         0x04,
         0x88,
         {0xE1, 0x81, 0xF1, 0x8F},
         2,
         45,
         45,
         390,
         430,
         "415.61250",
         "415.61250"},
        {"uhf 450-470",
         0x20,
         0x04,
         0x88,
         {0xF1, 0x8F, 0xE1, 0x81},
         3,
         45,
         -45,
         450,
         490,
         "460.61250",
         "460.61250"},
        {"800 850-870",
         0x22,
         0x08,
         0x00,
         {0x19, 0xE2, 0xFD, 0xC2},
         6,
         45,
         -45,
         850,
         870,
         "860.61250",
         "860.61250"},
        {"900 897-902",
         0x22,
         0x08,
         0x00,
         {0x31, 0x02, 0x4D, 0x22},
         7,
         45,
         45,
         897,
         902,
         "897.61250",
         "897.61250"},
    };
    // A single base image; each case copies it, so patches never carry over from one case into the
    // next.
    const QByteArray base = startUpImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray img = base;
        img[2] = static_cast<char>(c.divHigh);
        img[3] = static_cast<char>(c.divLow);
        img[5] = static_cast<char>(c.sysFlags2);
        for (int i = 0; i < 4; ++i) img[8 + i] = static_cast<char>(c.rec1[static_cast<std::size_t>(i)]);
        const QJsonObject o = showJson(img);
        // A default of -1 keeps a null or missing band from passing as band 0, which toInt() would
        // otherwise return.
        EXPECT_EQ(o["band"].toInt(-1), c.band);
        EXPECT_EQ(o["first_if"].toInt(), c.firstIf);
        EXPECT_EQ(o["if_offset"].toInt(), c.ifOffset);
        EXPECT_EQ(o["low"].toDouble(), c.low);
        EXPECT_EQ(o["high"].toDouble(), c.high);
        const QJsonObject ch1 = o["channels"].toArray()[0].toObject();
        EXPECT_EQ(ch1["tx"].toString(), QLatin1String(c.tx));
        EXPECT_EQ(ch1["rx"].toString(), QLatin1String(c.rx));
        EXPECT_FALSE(o["checksum"].toObject()["ok"].toBool()); // the bytes changed, byte 7 did not
    }
}

TEST_F(CliFiles, ShowSaysSoWhenTheImageGivesNoBand) {
    // The three kinds: a divider of 0x8000 and more, a divider of 0, and an 800 MHz image whose
    // channel 1 (830 MHz) lies in no row.
    struct NoBand {
        const char* what;
        // b8 and b9 replace the first two bytes of channel 1's record.
        std::uint8_t divHigh, divLow, sysFlags2, b8, b9;
    };
    const std::vector<NoBand> kinds{
        {"divider 0x8000", 0x80, 0x00, 0x21, 0x7D, 0x7A},
        {"UHF divider 0", 0x00, 0x00, 0x20, 0xF1, 0x8F},
        {"830 MHz", 0x08, 0x00, 0x22, 0x06, 0xC0},
    };
    for (const NoBand& k : kinds) {
        SCOPED_TRACE(k.what);
        // Each kind starts from a fresh image made by "new", not from a shared copy.
        QByteArray img = startUpImage();
        img[2] = static_cast<char>(k.divHigh);
        img[3] = static_cast<char>(k.divLow);
        img[5] = static_cast<char>(k.sysFlags2);
        img[8] = static_cast<char>(k.b8);
        img[9] = static_cast<char>(k.b9);
        const QJsonObject o = showJson(img);
        // When the image gives no band, every band-derived field must be null rather than a value
        // from some band.
        for (const char* key : {"band", "first_if", "if_offset", "low", "high"})
            EXPECT_TRUE(o[key].isNull()) << key;
        for (const QJsonValue ch : o["channels"].toArray()) {
            EXPECT_TRUE(ch.toObject()["tx"].isNull());
            EXPECT_TRUE(ch.toObject()["rx"].isNull());
            // The tone bytes do not depend on the band, so decode still reads 1.
            EXPECT_EQ(ch.toObject()["decode"].toInt(), 1);
        }
        // Reads shown.ZE2, the file showJson has just written for this kind.
        const CliRun text = RunCli({QStringLiteral("show"), file("shown.ZE2")});
        ASSERT_EQ(text.status, 0);
        EXPECT_TRUE(text.out.contains(QStringLiteral(" none (the image gives no band)\n")))
            << text.out.toStdString();
        // No band's numbers, no frequencies computed in a band the image does not name.
        EXPECT_FALSE(text.out.contains(QStringLiteral("MHz")));
        // Catches a frequency column printed as a number ending in .00000 instead of none.
        EXPECT_FALSE(text.out.contains(QLatin1Char('.') + QStringLiteral("00000")));
        // Channel 1's row: none for Tx and Rx, "----" for encode 0 and 67.0 for decode 1.
        EXPECT_TRUE(text.out.contains(QStringLiteral("      1  none       none       ----    67.0\n")))
            << text.out.toStdString();
    }
}

TEST_F(CliFiles, ShowJsonReadsNameFirmwareLockToneAndTheVariantsModelRule) {
    QByteArray img = startUpImage();
    // Byte 1 set to 14 is reported as model 14 under the default variant.
    img[1] = 14;
    // 0x12 gives "1.2x" here, while 0x1A gives "1.10x" in ShowTextSpeaksTheEditorsWords, so each
    // nibble is printed as its own decimal number.
    img[6] = 0x12;
    img[0] = static_cast<char>(0x49 | 0x20); // Lock847, but Lock682 in byte 5 wins
    // Bytes 14 and 15 are the last two bytes of channel 1's record; show reports them as
    // extra_tone and time_out.
    img[15] = 40;
    img[14] = 7;
    // A double quote inside the name must survive JSON escaping and come back as written.
    img.replace(120, 8, QByteArray("A\"B C   "));
    QJsonObject o = showJson(img);
    EXPECT_EQ(o["model"].toInt(), 14);
    EXPECT_EQ(o["firmware"].toString(), QStringLiteral("1.2x"));
    EXPECT_EQ(o["lock_tone"].toString(), QStringLiteral("682.5 Hz"));
    EXPECT_EQ(o["name"].toString(), QStringLiteral("A\"B C   "));
    EXPECT_EQ(o["time_out"].toInt(), 40);
    EXPECT_EQ(o["extra_tone"].toInt(), 7);

    img[5] = 0x01;   // Lock682 clear: Lock847 speaks
    img[120] = 0x7D; // outside 30..90: the editor shows the default name
    // Under Westmark the model reads 1 even though byte 1 still holds 14.
    o = showJson(img, {QStringLiteral("--variant"), QStringLiteral("Westmark")});
    EXPECT_EQ(o["model"].toInt(), 1);
    EXPECT_EQ(o["lock_tone"].toString(), QStringLiteral("847.5 Hz"));
    EXPECT_EQ(o["name"].toString(), QStringLiteral("KESTREL "));
    EXPECT_TRUE(o["flags"].toObject()["Lock847"].toBool());
}

TEST_F(CliFiles, ShowTextSpeaksTheEditorsWords) {
    QByteArray img = startUpImage();
    img[6] = 0x1A;
    const QString path = file("text.ZE2");
    ASSERT_TRUE(WriteBytes(path, img));
    const CliRun r = RunCli({QStringLiteral("show"), path});
    ASSERT_EQ(r.status, 0);
    // Each line must appear somewhere in the output; their order is not checked.
    for (const char* line : {"model:          1 (ZEV-200 Single Channel)\n", "firmware:       1.10x\n",
                             "band:           VHF: 150-174 MHz (Chan Step: 5kHz, IF Freq:+45 MHz)\n",
                             "interval:       0.75 Sec\n", "lock tone:      682.5 Hz\n",
                             "      1  160.61000  160.61000  ----    67.0\n"})
        EXPECT_TRUE(r.out.contains(QLatin1String(line))) << line << "\n" << r.out.toStdString();
    // The single-channel model shows one channel.
    EXPECT_FALSE(r.out.contains(QStringLiteral("\n      2  ")));
    // Any other model byte is the 14-channel option, named as the editor names it.
    img[1] = 14;
    ASSERT_TRUE(WriteBytes(path, img));
    // Same image with model byte 14, shown in text form again.
    const CliRun fourteen = RunCli({QStringLiteral("show"), path});
    EXPECT_TRUE(fourteen.out.contains(QLatin1String("model:          14 (ZEV-214  14 Channel)\n")))
        << fourteen.out.toStdString();
}

TEST_F(CliFiles, HexdumpPrintsTheEightRowsOfTheView) {
    const QString path = file("dump.ZE2");
    ASSERT_EQ(RunCli({QStringLiteral("new"), path}).status, 0);
    const CliRun r = RunCli({QStringLiteral("hexdump"), path});
    ASSERT_EQ(r.status, 0);
    const QStringList rows = r.out.split(QLatin1Char('\n'));
    // The output ends with a newline, so splitting yields an empty ninth piece.
    ASSERT_EQ(rows.size(), 9); // eight lines and the end
    // Each row shows 16 bytes in hex, then the same bytes as characters with '.' for non-printing
    // bytes and for the space, then a trailing space.
    EXPECT_EQ(rows[0], QStringLiteral("49 01 0A 00 4B 21 00 26 7D 7A A0 A2 00 01 00 00 I...K!.&}z...... "));
    // The last row covers bytes 112 to 127: channel 14's record and the name.
    EXPECT_EQ(rows[7], QStringLiteral("7D 7A A0 A2 00 01 00 00 4B 45 53 54 52 45 4C 20 }z......KESTREL. "));
    EXPECT_TRUE(rows[8].isEmpty());
}

TEST_F(CliFiles, DiffNamesEachDifferingFieldAndSaysSoInItsStatus) {
    const QByteArray a = startUpImage();
    const QString pa = file("a.ZE2"), pb = file("b.ZE2");
    ASSERT_TRUE(WriteBytes(pa, a));
    QByteArray b = a;
    b[24] = 0x72; // channel 3 Tx: 29305 x 5 kHz = 146.525 MHz
    b[25] = 0x79;
    b[8 * 5 + 4] = 12; // channel 5 encode: 12th tone
    // Setting the top bit of byte 0 is expected to turn LocalMic on.
    b[0] = static_cast<char>(0x49 | 0x80);
    b.replace(120, 8, QByteArray("ALPHA   "));
    ASSERT_TRUE(WriteBytes(pb, b));

    // A file compared with itself gives status 0 and no output.
    const CliRun same = RunCli({QStringLiteral("diff"), pa, pa});
    EXPECT_EQ(same.status, 0);
    EXPECT_TRUE(same.out.isEmpty());

    const CliRun r = RunCli({QStringLiteral("diff"), pa, pb});
    EXPECT_EQ(r.status, 1);
    // Lines come in a fixed order: name, checksum, flags, then channels in ascending order. Byte 7
    // itself is unchanged, so only the computed sum moves.
    EXPECT_EQ(r.out, QStringLiteral("name: \"KESTREL \" -> \"ALPHA   \"\n"
                                    "checksum: 26 (good) -> 26 (wrong: computed 32)\n"
                                    "LocalMic: off -> on\n"
                                    "channel 3 tx: 160.61000 -> 146.52500\n"
                                    "channel 5 encode: ---- -> 97.4\n"));

    // A byte no setting shows still counts.
    QByteArray c = a;
    // The two new bytes total 0x05 + 0xFB = 0x100, which wraps to 0 in a byte sum; the computed
    // checksum stays 0x26, no checksum line appears, and only the raw bytes are listed.
    c[8 * 2 + 6] = 5; // channel 2's spare bytes, changed so that the checksum stays
    c[8 * 2 + 7] = static_cast<char>(0xFB);
    ASSERT_TRUE(WriteBytes(pb, c));
    const CliRun spare = RunCli({QStringLiteral("diff"), pa, pb});
    EXPECT_EQ(spare.status, 1);
    // Bytes without a name are listed by decimal offset, with two-digit hex values.
    EXPECT_EQ(spare.out, QStringLiteral("byte 22: 00 -> 05\nbyte 23: 00 -> FB\n"));
}

// A byte no printed line accounts for is listed beside the other lines, the checksum line too:
// its computed sum follows every byte and accounts for none but its own.
TEST_F(CliFiles, DiffListsEveryByteNoPrintedLineAccountsFor) {
    const QByteArray a = startUpImage(); // byte 5 is 0x21, the checksum 0x26
    struct Case {
        const char* what;
        // Offset and value pairs written over the start-up image in order.
        std::vector<std::pair<int, int>> bytes;
        QString out;
    };
    // Case one: 0x26 + 0x05 = 0x2B, so byte 7 stays good, yet byte 22 is still listed. Case two:
    // byte 5 rises by 0x88, giving a computed 0x26 + 0x88 = 0xAE; the 0x80 bit is Courtesy, and
    // the 0x08 bit has no name, so byte 5 is listed too. Case three: only 0x80 changes, giving
    // 0xA6, and Courtesy accounts for the whole change.
    const std::vector<Case> cases{
        {"a spare byte with the checksum made right",
         {{22, 0x05}, {7, 0x2B}},
         QStringLiteral("checksum: 26 (good) -> 2B (good)\nbyte 22: 00 -> 05\n")},
        {"an unused bit beside a flag of the same byte",
         {{5, 0xA9}},
         QStringLiteral(
             "checksum: 26 (good) -> 26 (wrong: computed AE)\nCourtesy: off -> on\nbyte 5: 21 -> A9\n")},
        {"the flag alone",
         {{5, 0xA1}},
         QStringLiteral("checksum: 26 (good) -> 26 (wrong: computed A6)\nCourtesy: off -> on\n")},
    };
    const QString pa = file("a.ZE2"), pb = file("b.ZE2");
    ASSERT_TRUE(WriteBytes(pa, a));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray b = a;
        for (const auto& [offset, value] : c.bytes) b[offset] = static_cast<char>(value);
        ASSERT_TRUE(WriteBytes(pb, b));
        const CliRun r = RunCli({QStringLiteral("diff"), pa, pb});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(CliFiles, BadUsageAndUnreadableFilesEndWithStatusTwo) {
    const QString missing = file("missing.ZE2");
    const QString shortFile = file("short.ZE2");
    // 100 bytes, short of the 128 of an image, so reading this file fails.
    ASSERT_TRUE(WriteBytes(shortFile, QByteArray(100, '\0')));
    // Covers no command, an unknown command, a missing path, an unknown option, a missing file, a
    // short file, an unknown variant, a directory, a missing second file, a non-numeric band, a
    // folder that does not exist, and duplicated options.
    const std::vector<QStringList> cases{
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("show")},
        {QStringLiteral("show"), QStringLiteral("--colour"), shortFile},
        {QStringLiteral("show"), missing},
        {QStringLiteral("show"), shortFile},
        {QStringLiteral("show"), QStringLiteral("--variant"), QStringLiteral("Eastmark"), shortFile},
        {QStringLiteral("hexdump"), dir.path()},
        {QStringLiteral("diff"), shortFile},
        {QStringLiteral("new"), QStringLiteral("--band"), QStringLiteral("x"), file("n.ZE2")},
        {QStringLiteral("new"), dir.filePath(QStringLiteral("no/such/folder/n.ZE2"))},
        {QStringLiteral("send"), shortFile},
        {QStringLiteral("receive"), file("r.ZE2")},
        // An option given twice, with a value or without (a switch was taken silently).
        {QStringLiteral("show"), QStringLiteral("--variant"), QStringLiteral("RDX"),
         QStringLiteral("--variant"), QStringLiteral("RDX"), shortFile},
        {QStringLiteral("new"), QStringLiteral("--force"), QStringLiteral("--force"), file("n.ZE2")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
    // Neither failing "new" aimed at n.ZE2 may leave a file behind.
    EXPECT_FALSE(QFile::exists(file("n.ZE2")));
    const CliRun twice =
        RunCli({QStringLiteral("show"), QStringLiteral("--json"), QStringLiteral("--json"), shortFile});
    EXPECT_EQ(twice.status, 2);
    // Error messages start with the program name, then the command.
    EXPECT_TRUE(twice.err.startsWith(QStringLiteral("zev200-cli show: --json is given more than once")))
        << twice.err.toStdString();
    // An unknown command is quoted without what would act on the terminal.
    const CliRun unknown = RunCli({QStringLiteral("sh\x1b[31mow\nX")});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(
        unknown.err.startsWith(QStringLiteral("zev200-cli: unknown command sh\\u001b[31mow\\u000aX\n")))
        << unknown.err.toStdString();
    // The argument that is missing is named.
    const QString made = file("made.ZE2");
    // A well-formed image, so the only fault left for apply is its missing config argument.
    ASSERT_EQ(RunCli({QStringLiteral("new"), made}).status, 0);
    const CliRun apply = RunCli({QStringLiteral("apply"), made});
    EXPECT_EQ(apply.status, 2);
    EXPECT_TRUE(apply.err.startsWith(QStringLiteral("zev200-cli apply: missing CONFIG.json")))
        << apply.err.toStdString();
}

TEST_F(CliFiles, EverySubcommandHasHelp) {
    for (const char* cmd : {"new", "show", "hexdump", "diff", "send", "receive", "set", "apply"}) {
        const CliRun r = RunCli({QLatin1String(cmd), QStringLiteral("--help")});
        EXPECT_EQ(r.status, 0) << cmd;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: zev200-cli ") + QLatin1String(cmd)))
            << r.out.toStdString();
        // The variant names are put into the texts; none is left as a place-holder.
        const QRegularExpression placeHolder(QStringLiteral("\\{[A-Za-z|]+\\}"));
        EXPECT_FALSE(r.out.contains(placeHolder))
            << cmd << ' ' << placeHolder.match(r.out).captured().toStdString();
        // Every text ends the same way: its options, then what the exit status says.
        const auto options = r.out.indexOf(QStringLiteral("\nOptions:\n"));
        EXPECT_GE(options, 0) << cmd;
        EXPECT_GT(r.out.indexOf(QStringLiteral("\nExit status: 0 ")), options) << cmd;
        // Only help texts that offer --variant must list the three names, in this order.
        if (r.out.contains(QStringLiteral("--variant V"))) {
            EXPECT_TRUE(r.out.contains(QStringLiteral("--variant V    Normal, RDX or Westmark"))) << cmd;
        }
    }
    // The top-level help, with no command, also exits with status 0.
    EXPECT_EQ(RunCli({QStringLiteral("--help")}).status, 0);
}
