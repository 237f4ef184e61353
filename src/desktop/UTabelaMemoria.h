// TTabelaMemoria: the rows of a selection list held in memory, with fields by name, "locate the first row
// with this value" and a sort on one field, as the window's lists need them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Values are the database's bytes, unchanged. Field names are compared without regard to letter case.
class TTabelaMemoria {
public:
    void DefinirCampos(std::vector<std::string> nomes);  // empties the rows
    const std::vector<std::string>& Campos() const { return campos_; }
    // -1 when the table has no such field.
    int IndiceCampo(std::string_view nome) const;

    // Adds a row; its values are in the order of the fields (missing ones empty, extra ones dropped).
    void Adicionar(std::vector<std::string> valores);
    void Esvaziar();  // keeps the fields
    int Quantidade() const { return static_cast<int>(linhas_.size()); }
    bool Vazia() const { return linhas_.empty(); }

    // A value of row `linha` (0-based). An unknown field raises EDatabaseError "Field '<nome>' not found"; a
    // row outside the table raises EDatabaseError too.
    const std::string& Valor(int linha, std::string_view campo) const;
    void DefinirValor(int linha, std::string_view campo, std::string valor);

    // The first row whose field equals `valor` byte for byte, or -1.
    int Localizar(std::string_view campo, std::string_view valor) const;
    // Orders the rows on one field, byte order, keeping the earlier order among equal values. An unknown
    // field raises EDatabaseError and leaves the order unchanged.
    void Ordenar(std::string_view campo);

private:
    int ExigirCampo(std::string_view nome) const;
    void ExigirLinha(int linha) const;

    std::vector<std::string> campos_;
    std::vector<std::vector<std::string>> linhas_;
};
