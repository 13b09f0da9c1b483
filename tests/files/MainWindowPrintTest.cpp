// The Print command of the main window: two pages, the common data and the model's channel editor.
#include "FilesFixture.h"

#include "CheckSum.h"
#include "FakeSerialPort.h"
#include "frmMain.h"
#include "frmSysData.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QPrinter>
#include <QRegularExpression>

using MainWindowPrint = FilesFixture;

TEST_F(MainWindowPrint, TwoPagesForEachModel) {
    for (int channels : {1, 14}) {
        SCOPED_TRACE(channels);
        SetModel(data.image, data.state, channels);
        const QString pdf = path(QStringLiteral("model%1.pdf").arg(channels));
        prompts.printer = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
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
