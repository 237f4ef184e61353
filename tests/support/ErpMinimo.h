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
