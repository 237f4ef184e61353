// --comparar: two export files of one kind compared as sets of detail lines.
#pragma once

#include <ostream>
#include <string>

// Compares the files at `a` and `b` (paths as UTF-8 text) with TComparadorArquivos and prints on `saida` the
// headers when they differ, the lines only in A, the lines only in B (each as "arquivo:linha: texto"), a
// missing final "E", and a summary of the counts. Returns kSaidaSucesso when both hold the same header, lines
// and "E"; kSaidaFalha when they differ or one cannot be read (message on `erros`); kSaidaUso, with a message
// on `erros`, when their names give two different kinds.
int ExecutarComparacao(const std::string& a, const std::string& b, std::ostream& saida, std::ostream& erros);
