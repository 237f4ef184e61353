#!/usr/bin/env python3
"""Writes quelta.ico: the programs' icon, a white "Q" on a blue rounded square, at 16, 32 and 48 pixels
(32-bit images with an alpha channel). Run again only to change the icon; the .ico is kept in the repository."""
import math
import struct


def pixel(x, y, n):
    """RGBA of pixel (x, y) of an n x n image, y counted from the top."""
    cx = cy = (n - 1) / 2
    borda = n * 0.18
    # rounded square
    dx = max(abs(x - cx) - (n / 2 - borda), 0)
    dy = max(abs(y - cy) - (n / 2 - borda), 0)
    if math.hypot(dx, dy) > borda:
        return (0, 0, 0, 0)
    r = math.hypot(x - cx, (y - cy) * 1.1)
    anel = n * 0.27 <= r <= n * 0.40
    cauda = abs((x - cx) - (y - cy)) < n * 0.07 and x > cx + n * 0.05 and y > cy + n * 0.05 and r < n * 0.48
    if anel or cauda:
        return (255, 255, 255, 255)
    return (0x1F, 0x5F, 0xA8, 255)


def imagem(n):
    linhas = []
    for y in range(n - 1, -1, -1):  # bottom-up
        linhas.append(b"".join(struct.pack("<BBBB", b, g, r, a) for (r, g, b, a) in
                               (pixel(x, y, n) for x in range(n))))
    cores = b"".join(linhas)
    mascara = b"\0" * (((n + 31) // 32) * 4 * n)
    cabecalho = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(cores) + len(mascara), 0, 0, 0, 0)
    return cabecalho + cores + mascara


def main():
    tamanhos = [16, 32, 48]
    imagens = [imagem(n) for n in tamanhos]
    saida = struct.pack("<HHH", 0, 1, len(tamanhos))
    posicao = 6 + 16 * len(tamanhos)
    for n, dados in zip(tamanhos, imagens):
        saida += struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(dados), posicao)
        posicao += len(dados)
    saida += b"".join(imagens)
    with open("quelta.ico", "wb") as arquivo:
        arquivo.write(saida)


if __name__ == "__main__":
    main()
