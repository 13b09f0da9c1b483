#include "frmDebug.h"

#include "FixedPitchFont.h"
#include "Hexdump.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtMath>

namespace {
// The columns depend on a fixed pitch.
QFont DumpFont() {
    QFont font = CourierFont();
    font.setPointSizeF(9.75);
    return font;
}

// The row labels. The text is the eight numbers in a row, as in a label two characters wide that
// wraps them into a column; here each is drawn at the pitch of the dump's lines so that it
// stands beside its row whatever the font's spacing in a label.
class RowLabels : public QLabel {
  public:
    using QLabel::QLabel;
    void setLinePitch(qreal pixels) {
        pitch_ = pixels;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const int ascent = QFontMetrics(font()).ascent();
        const QStringList items = text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (int i = 0; i < items.size(); ++i) painter.drawText(QPointF(0, i * pitch_ + ascent), items[i]);
    }

  private:
    qreal pitch_ = 16;
};

// Twips as pixels at the usual 15 twips to the pixel.
constexpr int Px(int twips) {
    return twips / 15;
}
} // namespace

frmDebug::frmDebug(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName(QStringLiteral("frmDebug"));
    setWindowTitle(QStringLiteral("Hexdump"));
    const QFont font = DumpFont();

    Label1 = new QLabel(HexdumpHeader, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(font);

    Label2 = new RowLabels(HexdumpRowLabels, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(font);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(font);
    Text1->setReadOnly(true);
    Text1->setAccessibleName(windowTitle()); // the screen reader's name of the dump
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Form_Load();
    placeControls();
}

void frmDebug::Form_Load() {
    // Each row on a line of its own, so the columns stand under the header whatever the font.
    QStringList lines;
    for (const auto& row : HexdumpRowTexts(ctx_.image)) lines << QString::fromLatin1(row);
    Text1->setPlainText(lines.join(QLatin1Char('\n')));
}

void frmDebug::placeControls() {
    const QFontMetrics fm(Text1->font());
    const int charWidth = fm.horizontalAdvance(QLatin1Char('0'));
    const QTextBlock first = Text1->document()->firstBlock();
    const qreal lineHeight = Text1->document()->documentLayout()->blockBoundingRect(first).height();
    // From the box's edge to its first character: frame and document margin.
    const int inset = Text1->frameWidth() + qRound(Text1->document()->documentMargin());

    const int textWidth = HexdumpRowLength * charWidth;
    const QPoint textAt(Px(480), Px(600));
    Text1->setGeometry(textAt.x(), textAt.y(), textWidth + 2 * inset + charWidth,
                       qCeil(HexdumpRows * lineHeight) + 2 * inset);

    // The header's digits over the second digit of each column, the labels beside the rows.
    Label1->setGeometry(textAt.x() + inset, textAt.y() - fm.height() - 2, fm.horizontalAdvance(HexdumpHeader),
                        fm.height());
    const int labelWidth = 2 * charWidth;
    static_cast<RowLabels*>(Label2)->setLinePitch(lineHeight);
    Label2->setGeometry(textAt.x() - labelWidth - Px(120) / 2, textAt.y() + inset, labelWidth,
                        qCeil(HexdumpRows * lineHeight));

    setFixedSize(Text1->geometry().right() + 1 + Px(120), Text1->geometry().bottom() + 1 + Px(120));
}
