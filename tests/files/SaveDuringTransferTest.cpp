// A Save whose dialogs are open when a receive ends: the file gets the image the Save began
// with, and the data counts as saved only when the image is still that one.
#include "FilesFixture.h"

#include "Band.h"
#include "CheckSum.h"
#include "DataFile.h"
#include "TransferProcedures.h"

namespace {
MemoryImage::Bytes received() {
    MemoryImage image;
    ProgramState state;
    state.FreqBand = 2;
    BuildDefaultImage(image, state);
    image.setByte(mm::ChanCount, 14);
    UpdateCheckSum(image);
    return image.bytes();
}
} // namespace

using SaveDuringTransfer = FilesFixture;

TEST_F(SaveDuringTransfer, TheFileHoldsTheImageTheSaveBeganWith) {
    struct Case {
        const char* what;
        LinkResult result; // how the receive ends while the overwrite question is open
        bool imageReplaced;
    };
    const std::vector<Case> cases{
        {"receive completes", LinkResult::Received, true},
        {"receive with a checksum error", LinkResult::ReceivedChecksumError, true},
        {"receive cut off", LinkResult::ReceiveTimedOut, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartUpImage(data.image, data.state, settings);
        data.state.DataSaved = false;
        const QByteArray edited = bytesOf(data.image);
        writeFile(QStringLiteral("KESTREL.ZE2"), "old");
        ScriptedPrompts p;
        AppContext context{data.image, data.state, settings, p, dir.path()};
        p.saveNames = {path(QStringLiteral("KESTREL.ZE2"))};
        p.answers = {Answer::Yes};
        // The receive's own boxes come on top of the Save's.
        ScriptedPrompts receiveBoxes;
        AppContext receiving{data.image, data.state, settings, receiveBoxes, dir.path()};
        bool ended = false;
        p.onMessage = [&](const Message& m) {
            if (m.text == QStringLiteral("File Exists...Overwrite it?") && !ended) {
                ended = true;
                MemoryImage::Bytes bytes = received();
                if (c.result == LinkResult::ReceivedChecksumError) bytes[mm::CheckSum] ^= 0xFF;
                FinishReceive(receiving, c.result, bytes);
            }
        };

        SaveDataFile(context, closeEditors);

        EXPECT_EQ(readFile(QStringLiteral("KESTREL.ZE2")), edited);
        EXPECT_EQ(bytesOf(data.image) != edited, c.imageReplaced);
        EXPECT_EQ(data.state.DataSaved, !c.imageReplaced);
    }
}
