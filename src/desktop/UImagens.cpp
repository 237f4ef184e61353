/*
 * Draws the check-box pictures and the program's icon onto transparent pixmaps with antialiasing.
 * They are drawn anew at every call.
 */
#include "desktop/UImagens.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap Caixa(bool marcada) {
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    pintor.setBrush(Qt::white);
    // The half-pixel offset puts the 1-pixel border on pixel centres, so it stays sharp; the box
    // spans 1.5 to 13.5.
    pintor.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (marcada) {
        QPainterPath tique;
        // The tick goes down to (7, 11) and up to (12, 4), within the box.
        tique.moveTo(4, 8);
        tique.lineTo(7, 11);
        tique.lineTo(12, 4);
        pintor.setPen(QPen(QColor(0x00, 0x00, 0x80), 2.2));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawPath(tique);
    }
    return imagem;
}

}  // namespace

QPixmap CaixaDesmarcada() { return Caixa(false); }

QPixmap CaixaMarcada() { return Caixa(true); }

QIcon IconePrograma() {
    QPixmap imagem(32, 32);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(QColor(0xC0, 0x39, 0x2B));
    pintor.setPen(Qt::NoPen);
    // A rounded square nearly filling the 32 x 32 picture, with 6-pixel corners.
    pintor.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont fonte(QStringLiteral("Sans Serif"));
    fonte.setBold(true);
    fonte.setPixelSize(22);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    // A bold white letter, 22 pixels high, centred in the whole square.
    pintor.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("Q"));
    return QIcon(imagem);
}
