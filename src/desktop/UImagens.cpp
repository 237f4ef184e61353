#include "desktop/UImagens.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {

QPixmap Logo(int largura, int altura, const QColor& fundo, const QString& texto, const QString& subtitulo) {
    QPixmap imagem(largura, altura);
    imagem.fill(fundo);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(Qt::white, 2));
    pintor.drawRoundedRect(QRectF(4, 4, largura - 8, altura - 8), 8, 8);
    QFont fonte(QStringLiteral("Sans Serif"));
    fonte.setBold(true);
    fonte.setPixelSize(altura / 3);
    pintor.setFont(fonte);
    pintor.drawText(QRect(0, 6, largura, altura * 2 / 3), Qt::AlignCenter, texto);
    fonte.setBold(false);
    fonte.setPixelSize(altura / 8);
    pintor.setFont(fonte);
    pintor.drawText(QRect(0, altura * 2 / 3 - 4, largura, altura / 3), Qt::AlignCenter, subtitulo);
    return imagem;
}

QPixmap Caixa(bool marcada) {
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    pintor.setBrush(Qt::white);
    pintor.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (marcada) {
        QPainterPath tique;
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

QPixmap LogoFabricante() {
    return Logo(166, 85, QColor(0x2E, 0x5E, 0x8C), QStringLiteral("Brova"), QStringLiteral("sistemas"));
}

QPixmap LogoQuelta() {
    return Logo(214, 85, QColor(0xC0, 0x39, 0x2B), QStringLiteral("QUELTA"), QStringLiteral("KPX sell-out"));
}

QPixmap CaixaDesmarcada() { return Caixa(false); }

QPixmap CaixaMarcada() { return Caixa(true); }

QIcon IconePrograma() {
    QPixmap imagem(32, 32);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(QColor(0xC0, 0x39, 0x2B));
    pintor.setPen(Qt::NoPen);
    pintor.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont fonte(QStringLiteral("Sans Serif"));
    fonte.setBold(true);
    fonte.setPixelSize(22);
    pintor.setFont(fonte);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("Q"));
    return QIcon(imagem);
}
