// The link's real timer: each arming sets a new limit counted from that moment, and the limit
// fires once, never early, whatever armings came before it.
#include "LinkTimer.h"
#include "WaitFor.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

TEST(QtLinkTimer, EachArmingSetsTheLimitFromThatMoment) {
    struct Case {
        const char* what;
        int firstMs;
        int rearmAtMs; // a second arming this long after the first; -1 for none
        int rearmMs;
        std::optional<int> firesAtMs; // after the first arming; none: never fires
        bool stopAtRearm = false;
    };
    const std::vector<Case> cases{
        {"armed once", 150, -1, 0, 150},
        {"armed again for longer, as each received byte does", 150, 100, 150, 250},
        {"armed again for shorter", 400, 50, 50, 100},
        {"stopped", 100, 50, 0, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QtLinkTimer timer;
        QElapsedTimer clock;
        int fired = 0;
        qint64 firedAt = -1;
        QObject::connect(&timer, &LinkTimer::expired, [&] {
            ++fired;
            firedAt = clock.elapsed();
        });
        clock.start();
        timer.start(c.firstMs);
        if (c.rearmAtMs >= 0)
            QTimer::singleShot(c.rearmAtMs, &timer, [&] {
                if (c.stopAtRearm)
                    timer.stop();
                else
                    timer.start(c.rearmMs);
            });
        WaitFor([&] { return fired > 0; }, 1500);
        if (!c.firesAtMs) {
            EXPECT_EQ(fired, 0);
            continue;
        }
        ASSERT_EQ(fired, 1);
        EXPECT_GE(firedAt, *c.firesAtMs) << "never before its limit";
        EXPECT_LT(firedAt, *c.firesAtMs + 150) << "the limit was kept";
        WaitFor([] { return false; }, 200);
        EXPECT_EQ(fired, 1) << "once per arming";
    }
}
