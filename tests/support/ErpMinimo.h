// The smallest ERP data the engine's run tests export from: two active branches, one supplier with one product,
// one customer with a billed order of it; nothing else (no stock movement, no dated sale, no received invoice).
#pragma once

inline constexpr const char* kErpMinimo =
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('01', 'MATRIZ', '11.111.111/0001-11', 'MATRIZ LTDA', 'S');"
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('02', 'LOJA', '22.222.222/0001-22', 'LOJA LTDA', 'S');"
    "INSERT INTO Fornece (Codfornec, Cgccpf, Nome) VALUES ('001', '99', 'FORNECEDOR');"
    "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Fatorconversao, Ativo, Dt_cadastro)"
    " VALUES ('A1', '001', 'PRODUTO', 1, 'S', '2024-01-02');"
    "INSERT INTO CLIENTE (Codcliente, Cgccpf, Nome, Endereco, Ativo) VALUES ('1', '55', 'CLIENTE', 'RUA', 'S');"
    "INSERT INTO Pedidoc (Codempresa, Tipopedido, Codpedido, Codcliente, Faturado)"
    " VALUES ('01', '55', '1', '1', 'S');"
    "INSERT INTO Pedidoi (Codempresa, Tipopedido, Codpedido, Codcliente, Codprod)"
    " VALUES ('01', '55', '1', '1', 'A1');";

// A seller and a sale operation that make the billed order of kErpMinimo a sale of 05/12/2026: one sell-out
// line for a period that holds that day, none for one that does not.
inline constexpr const char* kVendaErpMinimo =
    "INSERT INTO Vendend (Codvendedor, Nome) VALUES ('V1', 'ANA');"
    "INSERT INTO Cdoperc (Codoper, Mapavenda, Devvenda) VALUES ('5102', 'S', 'N');"
    "UPDATE Pedidoc SET Datapedido = '2026-12-05', Codvendedor = 'V1', Codoper = '5102';";
