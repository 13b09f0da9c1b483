/*
 * Builds the progress window a transfer fills: a bar from 0 to ProgressMax with "0%" and "100%"
 * labels over its ends. The bar's accessible name follows the window title, and the window refuses
 * to close while it is marked not closable.
 */
#include "frmProgressBar.h"

#include "LinkProtocol.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

frmProgressBar::frmProgressBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmProgressBar"));
    setWindowTitle(QStringLiteral("Tranfer Progress"));
    Label1 = new QLabel(QStringLiteral("0%"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("100%"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, ProgressMax);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setAccessibleName(windowTitle());
    ProgressBar1->setMinimumWidth(320);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, Qt::AlignLeft);
    grid->addWidget(Label2, 0, 1, Qt::AlignRight);
    grid->addWidget(ProgressBar1, 1, 0, 1, 2);
    grid->setContentsMargins(16, 12, 16, 16);
}

void frmProgressBar::changeEvent(QEvent* event) {
    // The title set in the constructor raises this event before the bar exists, so the null check
    // skips it; the constructor names the bar itself once it is made.
    if (event->type() == QEvent::WindowTitleChange && ProgressBar1)
        ProgressBar1->setAccessibleName(windowTitle());
    QWidget::changeEvent(event);
}

void frmProgressBar::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open while the transfer still needs it; closable_ starts
    // true.
    if (closable_)
        event->accept();
    else
        event->ignore();
}
