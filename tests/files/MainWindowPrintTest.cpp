// The Print command of the main window: two pages, the common data and the model's channel editor.
#include "FilesFixture.h"

#include "CheckSum.h"
#include "FakeSerialPort.h"
#include "frmMain.h"
#include "frmSysData.h"

#include <QAction>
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
        main.menuAction(QStringLiteral("mnuPrint"))->trigger();
        EXPECT_TRUE(main.workspace()->subWindowList().isEmpty() ||
                    !main.workspace()->findChild<frmSysData*>() ||
                    !main.workspace()->findChild<frmSysData*>()->isVisible());
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_EQ(QString::fromLatin1(content).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))),
                  2);
        EXPECT_LT(content.size(), 1024 * 1024);
        EXPECT_TRUE(prompts.messages.empty());
    }
}
