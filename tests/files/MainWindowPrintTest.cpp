// The Print command of the main window: two pages, the common data and the model's channel editor.
#include "FilesFixture.h"

#include "Band.h"
#include "CheckSum.h"
#include "FakeSerialPort.h"
#include "FileName.h"
#include "frmMain.h"
#include "frmSysData.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

using MainWindowPrint = FilesFixture;

namespace {
// The print dialog's answer: a PDF file.
void ChoosePdf(ScriptedPrompts& prompts, const QString& pdf) {
    prompts.printer = [pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
}
} // namespace

TEST_F(MainWindowPrint, TwoPagesForEachModel) {
    for (int channels : {1, 14}) {
        SCOPED_TRACE(channels);
        SetModel(data.image, data.state, channels);
        const QString pdf = path(QStringLiteral("model%1.pdf").arg(channels));
        ChoosePdf(prompts, pdf);
        FakeSerialPort port;
        frmMain main(ctx, port);
        main.show();
        main.mnuCommonData_Click(); // an open editor is closed first
        ASSERT_NE(main.findChild<frmSysData*>(), nullptr);
        ASSERT_TRUE(main.findChild<frmSysData*>()->isVisible());
        main.menuAction(QStringLiteral("mnuPrint"))->trigger();
        // No editor is left showing, in the workspace or anywhere else.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w != &main && w->isVisible()) << w->metaObject()->className();
        for (frmSysData* w : main.findChildren<frmSysData*>()) EXPECT_FALSE(w->isVisible());
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_EQ(QString::fromLatin1(content).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))),
                  2);
        EXPECT_LT(content.size(), 1024 * 1024);
        EXPECT_TRUE(prompts.messages.empty());
    }
}

namespace {
// The text of each page of a PDF, as a reader's search finds it.
QStringList PdfPageTexts(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}
} // namespace

namespace {
// Print > Print into a PDF file, through the main window as the menu runs it.
void PrintToPdf(AppContext& ctx, ScriptedPrompts& prompts, const QString& pdf) {
    ChoosePdf(prompts, pdf);
    FakeSerialPort port;
    frmMain main(ctx, port);
    main.show();
    main.mnuPrint_Click();
}
} // namespace

// An image that loading the windows would normalise: the RDX variant with a time-out of 50, a
// tone code outside the table and a channel count of 5. The printout shows the normalised values,
// as the windows would, and the program's image and state stay exactly as they were.
TEST_F(MainWindowPrint, LeavesImageAndStateAsTheyWereAndPrintsText) {
    data.state.Variant = VariantKind::RDX;
    data.image.setByte(mm::TimeOut, 50);
    data.image.setRecordByte(1, mm::RecEncodeTone, 77);
    data.image.setByte(mm::ChanCount, 5);
    data.state.NumChannels = 5;
    WriteFileName(data.image, "PRINTME ");
    data.state.DataSaved = true;
    const MemoryImage::Bytes before = data.image.bytes();
    const ProgramState stateBefore = data.state;
    const int writesBefore = settings.writes();

    const QString pdf = path(QStringLiteral("normalised.pdf"));
    PrintToPdf(ctx, prompts, pdf);

    EXPECT_EQ(data.image.bytes(), before);
    EXPECT_TRUE(data.state.DataSaved);
    EXPECT_EQ(data.state.NumChannels, stateBefore.NumChannels);
    EXPECT_EQ(data.state.Variant, stateBefore.Variant);
    EXPECT_EQ(data.state.FreqBand, stateBefore.FreqBand);
    EXPECT_EQ(settings.writes(), writesBefore);
    EXPECT_EQ(ctx.shell.HelpTopic, "~ABOUT");

    // Two pages whose values can be found as text: the common data with the RDX model caption,
    // the name and the time-out brought to 12 (" 30 Sec"); then the single-channel editor the RDX
    // model forces, with its frequencies and the stray tone shown as none.
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 2) << pages.join(QStringLiteral("\n----\n")).toStdString();
    for (const char* text : {"Common Data", "ZEV-900", "PRINTME", "30 Sec", "Time Out Timer"})
        EXPECT_TRUE(pages[0].contains(QString::fromLatin1(text))) << text;
    for (const char* text : {"Tx Frequency", "160.61000", "----"})
        EXPECT_TRUE(pages[1].contains(QString::fromLatin1(text))) << text;
    EXPECT_FALSE(pages[1].contains(QStringLiteral("RX Frequency"))) << "not the 14-channel editor";
}

// A printed page is searched and copied by its text: "Offset" must come out as six letters, not
// with the "ff" drawn as one ligature glyph that a reader takes for another character.
TEST_F(MainWindowPrint, TextComesOutLetterForLetter) {
    data.state.FreqBand = 1;
    BuildDefaultImage(data.image, data.state);
    const QString pdf = path(QStringLiteral("band1.pdf"));
    PrintToPdf(ctx, prompts, pdf);
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("VHF: 150-174 Offset"))) << pages[0].toStdString();
    // Every letter the windows show is plain ASCII; a ligature would come out as another code.
    for (const QString& page : pages)
        for (const QChar c : page)
            EXPECT_LT(c.unicode(), 0x80) << "U+" << QString::number(c.unicode(), 16).toStdString();
}
