#include "frmSplash.h"

#include "Prompts.h"
#include "SplashPicture.h"
#include "VersionText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

frmSplash::frmSplash(std::function<void()> showMain, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), showMain_(std::move(showMain)),
      // Rendered once, for the screen the window opens on, so that it is sharp at any scale.
      picture_(SplashPicture(devicePixelRatio())) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(AppTitle);
    setFixedSize(SplashWindowSize(picture_));
    setFocusPolicy(Qt::StrongFocus);

    lblProductName_ = new QLabel(AppTitle, this);
    lblProductName_->setObjectName(QStringLiteral("lblProductName"));
    QFont title = font();
    title.setPixelSize(40);
    title.setBold(true);
    lblProductName_->setFont(title);
    lblProductName_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblProductName_->move(20, 14);
    lblProductName_->adjustSize();

    lblVersion_ = new QLabel(ProgramVersionText(), this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    QFont version = font();
    version.setPixelSize(14);
    lblVersion_->setFont(version);
    lblVersion_->setStyleSheet(QStringLiteral("color: #dce6f5; background: transparent;"));
    lblVersion_->move(23, 64);
    lblVersion_->adjustSize();

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setSingleShot(true);
    timer1_.setInterval(2000);
    connect(&timer1_, &QTimer::timeout, this, &frmSplash::HandOver);
    timer1_.start();
}

void frmSplash::HandOver() {
    // A key press and a double click may both arrive before the window is gone; the main
    // window is shown once, and the timer never fires after a hand-over.
    if (handedOver_) return;
    handedOver_ = true;
    hide();
    timer1_.stop();
    if (showMain_) showMain_();
    close();
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

void frmSplash::mouseDoubleClickEvent(QMouseEvent*) {
    HandOver();
}

void frmSplash::keyPressEvent(QKeyEvent*) {
    HandOver();
}
