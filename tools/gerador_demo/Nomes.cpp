/*
 * Holds the generator's fixed text data as UTF-8 literals: product categories, cities, states, and
 * personal, street and company names. Function-local statics turn each table into WIN1252 vectors
 * on first use and share them afterwards. Lists are ";"-separated and records "|"-separated;
 * Lista, Unidades and the Ufs and CidadesBase parsers split them with Dividir. NomePessoaAleatorio
 * and EnderecoAleatorio draw from these vectors with a TAleatorio, one draw per statement, so a
 * seed always yields the same names.
 */
#include "Nomes.h"

#include <stdexcept>

#include "Aleatorio.h"
#include "platform/Texto.h"

namespace {

// The pieces of a ";"-separated UTF-8 list, each converted to WIN1252.
std::vector<std::string> Lista(std::string_view utf8) {
    // Empty pieces are dropped, so a trailing or doubled ";" adds nothing. Repeated pieces are
    // kept, which is how "Rua" appears three times in Logradouros.
    std::vector<std::string> itens;
    for (const auto& item : Dividir(utf8, ';'))
        if (!item.empty()) itens.push_back(Utf8ParaWin1252(item));
    return itens;
}

// Units as "UN CX12 FD6 KG": the sigla and, when digits follow, the conversion factor (1 without).
std::vector<TUnidade> Unidades(std::string_view texto) {
    // Splits on spaces. The sigla is the text before the first digit, and the rest is parsed as
    // the factor: "CX12" gives {"CX", 12}, "UN" gives {"UN", 1}, "SC1" gives {"SC", 1}.
    std::vector<TUnidade> unidades;
    for (const auto& item : Dividir(texto, ' ')) {
        // Doubled spaces produce empty pieces, which are skipped here.
        if (item.empty()) continue;
        const auto digitos = item.find_first_of("0123456789");
        if (digitos == std::string::npos)
            unidades.push_back({item, 1.0});
        else
            unidades.push_back({item.substr(0, digitos), std::stod(item.substr(digitos))});
    }
    return unidades;
}

// One category per entry: name, nouns, variants, sizes (";"-separated) and units. Units "KG" alone make a
// category sold by weight.
struct TCategoriaTexto {
    // Views into the string literals of kCategorias, which last for the whole program, so the
    // table can be constexpr.
    std::string_view nome, substantivos, variantes, tamanhos, unidades;
};

// clang-format off
constexpr TCategoriaTexto kCategorias[] = {
    {"Mercearia",
     "Arroz Agulhinha;Feijão Carioca;Feijão Preto;Açúcar Cristal;Açúcar Refinado;Farinha de Trigo;"
     "Farinha de Mandioca;Fubá Mimoso",
     "Tipo 1;Tradicional;Especial;Orgânico;Seleção",
     "1kg;2kg;5kg;500g",
     "UN FD10 FD6"},
    {"Bebidas",
     "Refrigerante;Suco Néctar;Chá Gelado;Energético;Água de Coco;Bebida Isotônica",
     "Cola;Guaraná;Laranja;Uva;Maracujá;Limão;Pêssego;Zero Açúcar",
     "350ml;600ml;1L;1,5L;2L;290ml",
     "UN FD6 FD12"},
    {"Laticínios",
     "Leite UHT;Iogurte;Queijo Muçarela;Requeijão Cremoso;Manteiga;Creme de Leite;Leite Condensado;"
     "Bebida Láctea",
     "Integral;Desnatado;Semidesnatado;Morango;Natural;Light;Sem Lactose;Com Sal",
     "1L;200g;395g;170g;500g;900g",
     "UN CX12 CX27"},
    {"Higiene Pessoal",
     "Sabonete;Shampoo;Condicionador;Desodorante Aerossol;Creme Dental;Escova Dental;Fio Dental;"
     "Absorvente",
     "Erva-Doce;Hidratação;Cachos;Anticaspa;Menta;Suave;Proteção 48h;Macia",
     "90g;350ml;150ml;70g;c/ 8",
     "UN CX12 CX24"},
    {"Limpeza",
     "Detergente Líquido;Sabão em Pó;Amaciante;Água Sanitária;Desinfetante;Limpador Multiuso;"
     "Esponja Dupla Face;Lustra-Móveis",
     "Neutro;Limão;Lavanda;Coco;Concentrado;Floral;Pinho;Maçã Verde",
     "500ml;1kg;2L;5L;1L;c/ 3",
     "UN CX24 FD6"},
    {"Frios e Embutidos",
     "Presunto Cozido;Mortadela;Salame Italiano;Linguiça Calabresa;Peito de Peru;Salsicha;Bacon em Cubos;"
     "Apresuntado",
     "Fatiado;Defumado;Tradicional;Light;Picante;Sem Capa",
     "kg;peça",
     "KG"},
    {"Biscoitos",
     "Biscoito Recheado;Biscoito Cream Cracker;Biscoito Maisena;Biscoito Água e Sal;Rosquinha;Wafer;"
     "Cookies",
     "Chocolate;Morango;Baunilha;Coco;Limão;Integral;Leite",
     "140g;200g;400g;90g;120g",
     "UN CX20 FD30"},
    {"Massas",
     "Macarrão Espaguete;Macarrão Parafuso;Macarrão Penne;Lasanha;Macarrão Instantâneo;Massa para Pastel;"
     "Nhoque",
     "com Ovos;Sêmola;Grano Duro;Galinha Caipira;Carne;Tradicional",
     "500g;1kg;85g;400g",
     "UN FD20 CX50"},
    {"Cafés e Chás",
     "Café Torrado e Moído;Café em Grãos;Café Solúvel;Chá de Camomila;Chá Mate;Cappuccino;"
     "Chá de Erva-Doce",
     "Tradicional;Extraforte;Gourmet;Descafeinado;Orgânico;Clássico",
     "250g;500g;1kg;100g;c/ 15 sachês;200g",
     "UN FD10 CX20"},
    {"Doces e Chocolates",
     "Chocolate ao Leite;Bombom Sortido;Goiabada Cascão;Doce de Leite;Paçoca;Pé de Moleque;"
     "Bala de Gelatina;Achocolatado em Pó",
     "Meio Amargo;Branco;Cremoso;Tradicional;Diet;Avelã",
     "90g;250g;400g;500g;1kg",
     "UN CX12 DP50"},
    {"Óleos e Azeites",
     "Óleo de Soja;Óleo de Girassol;Azeite de Oliva;Óleo de Canola;Azeite de Dendê;Vinagre de Maçã;"
     "Vinagre de Álcool",
     "Extravirgem;Refinado;Tradicional;Composto",
     "900ml;500ml;250ml;750ml",
     "UN CX20 CX12"},
    {"Enlatados e Conservas",
     "Milho Verde;Ervilha;Sardinha;Atum Sólido;Extrato de Tomate;Molho de Tomate;Palmito;"
     "Seleta de Legumes;Azeitona Verde",
     "em Óleo;ao Natural;Tradicional;Manjericão;Pedaços;Picado",
     "170g;200g;300g;340g;500g",
     "UN CX24 CX48"},
    {"Temperos e Condimentos",
     "Sal Refinado;Tempero Completo;Caldo de Galinha;Caldo de Carne;Orégano;Pimenta-do-Reino;Colorau;"
     "Maionese;Ketchup;Mostarda",
     "Tradicional;Picante;Sem Pimenta;Light;Moído;Em Grão",
     "1kg;300g;57g;10g;500g;390g",
     "UN CX24 DP10"},
    {"Cervejas",
     "Cerveja Pilsen;Cerveja Puro Malte;Cerveja Weiss;Cerveja IPA;Cerveja sem Álcool",
     "Lata;Long Neck;Garrafa;Retornável",
     "350ml;473ml;600ml;269ml",
     "UN FD12 CX24"},
    {"Vinhos e Destilados",
     "Vinho Tinto Seco;Vinho Branco Suave;Espumante Brut;Cachaça;Vodca;Licor de Jabuticaba",
     "Cabernet Sauvignon;Merlot;Moscatel;Envelhecida;Prata;Ouro",
     "750ml;1L;700ml;600ml",
     "UN CX6 CX12"},
    {"Congelados",
     "Pão de Queijo;Lasanha Bolonhesa;Pizza de Muçarela;Hambúrguer Bovino;Empanado de Frango;"
     "Batata Pré-Frita;Polpa de Fruta;Sorvete",
     "Tradicional;Caseiro;Frango;Açaí;Cupuaçu;Acerola",
     "400g;600g;1kg;2L;672g",
     "UN CX10 CX12"},
    {"Hortifrúti",
     "Batata Inglesa;Cebola;Tomate Italiano;Banana Prata;Maçã Fuji;Laranja Pera;Mamão Formosa;Alho",
     "Selecionado;Orgânico;Extra;Graúdo",
     "kg",
     "KG"},
    {"Padaria e Confeitaria",
     "Pão de Forma;Bisnaguinha;Torrada;Bolo Pronto;Mistura para Bolo;Fermento em Pó;Panetone;Chocotone",
     "Integral;Tradicional;Laranja;Fubá;Cenoura;Chocolate;Frutas",
     "500g;300g;160g;400g;100g",
     "UN CX12 FD10"},
    {"Pet Shop",
     "Ração para Cães;Ração para Gatos;Petisco;Areia Higiênica;Sachê para Gatos;Osso Mastigável",
     "Adulto;Filhote;Carne;Frango;Salmão;Castrados",
     "1kg;10,1kg;15kg;85g;4kg",
     "UN FD10 SC1"},
    {"Bazar e Utilidades",
     "Copo Descartável;Prato Descartável;Papel Alumínio;Filme de PVC;Saco de Lixo;Fósforo;Vela;Guardanapo",
     "200ml;Branco;Reforçado;30cm;100L;50L",
     "c/ 50;c/ 100;7,5m;15m",
     "UN PC FD20"},
    {"Papéis e Fraldas",
     "Papel Higiênico;Papel Toalha;Lenço de Papel;Fralda Descartável;Lenço Umedecido",
     "Folha Dupla;Folha Simples;Neutro;Perfumado;Tamanho P;Tamanho M;Tamanho G;Tamanho XG",
     "c/ 4;c/ 12;c/ 2;c/ 50;c/ 30",
     "UN FD16 FD8"},
    {"Saúde e Farmácia",
     "Álcool em Gel;Curativo Adesivo;Algodão;Hastes Flexíveis;Soro Fisiológico;Termômetro Digital",
     "70%;Transparente;Hidrófilo;Infantil",
     "500g;35 un;50g;75 un;250ml",
     "UN CX12 CX24"},
    {"Cosméticos",
     "Hidratante Corporal;Protetor Solar;Esmalte;Base Líquida;Batom;Demaquilante;Creme para Pentear",
     "FPS 30;FPS 50;Cremoso;Matte;Nude;Vermelho;Rosé",
     "200ml;120ml;8ml;30ml;3,5g",
     "UN CX6 CX12"},
    {"Grãos e Cereais",
     "Aveia em Flocos;Granola;Lentilha;Grão-de-Bico;Milho de Pipoca;Canjica;Cereal Matinal;Quinoa",
     "Integral;Tradicional;Mel;Castanhas;Amarela;Branca",
     "200g;500g;1kg;250g",
     "UN FD10 CX24"},
    {"Açougue",
     "Alcatra;Picanha;Contrafilé;Patinho;Frango Inteiro;Coxa e Sobrecoxa;Costela Suína;Linguiça Toscana;"
     "Carne Moída",
     "Resfriado;Congelado;Temperado;Bovino;Suíno",
     "kg;bandeja",
     "KG"},
    {"Sucos e Refrescos",
     "Refresco em Pó;Suco Concentrado;Suco Integral;Xarope de Groselha",
     "Laranja;Uva;Caju;Manga;Goiaba;Tangerina",
     "25g;500ml;1L;900ml",
     "UN CX15 DP18"},
    {"Snacks",
     "Batata Chips;Salgadinho de Milho;Amendoim Japonês;Pipoca Pronta;Torresmo;Mix de Castanhas",
     "Original;Queijo;Churrasco;Cebola e Salsa;Pimenta;Sal",
     "45g;96g;150g;200g;500g",
     "UN CX20 FD10"},
    {"Alimentação Infantil",
     "Papinha;Leite em Pó Infantil;Mingau;Cereal Infantil;Fórmula Infantil",
     "Maçã;Banana;Multicereais;Arroz;Milho",
     "120g;400g;800g;230g",
     "UN CX12 CX24"},
    {"Cabelos",
     "Tintura;Máscara de Hidratação;Óleo Capilar;Gel Fixador;Pomada Modeladora",
     "Castanho Escuro;Louro;Preto;Reparação;Nutrição;Fixação Forte",
     "1 un;300g;60ml;250g;150g",
     "UN CX6 CX12"},
    {"Automotivos",
     "Óleo de Motor;Aditivo para Radiador;Água para Bateria;Limpa-Vidros;Cera Automotiva;Fluido de Freio",
     "5W30;15W40;Concentrado;Pronto Uso;Sintético",
     "1L;500ml;200g;5L",
     "UN CX12 CX24"},
    {"Ferragens e Elétricos",
     "Parafuso;Prego;Fita Isolante;Fita Crepe;Cola Instantânea;Lâmpada LED;Pilha Alcalina;"
     "Extensão Elétrica",
     "3x20;17x27;19mm;9W;AA;AAA;3 Tomadas;5m",
     "c/ 100;1kg;20m;1 un;c/ 4",
     "UN PC CX10"},
    {"Jardinagem",
     "Terra Adubada;Adubo NPK;Semente de Hortaliça;Vaso Plástico;Mangueira;Regador",
     "Orgânico;10-10-10;Alface;Tomate;Cuia;Trançada",
     "2kg;5kg;1 un;25m",
     "UN SC1 CX12"},
    {"Eletroportáteis",
     "Liquidificador;Ventilador de Mesa;Ferro de Passar;Sanduicheira;Batedeira;Cafeteira Elétrica",
     "110V;220V;Bivolt;40cm;30cm;Inox",
     "1 un",
     "UN CX1 CX2"},
    {"Utilidades Domésticas",
     "Panela de Alumínio;Frigideira Antiaderente;Jogo de Copos;Pote Hermético;Garrafa Térmica;"
     "Tábua de Corte",
     "20cm;24cm;c/ 6;1L;500ml;Vidro",
     "1 un;kit",
     "UN PC CX6"},
    {"Sazonais",
     "Ovo de Páscoa;Colomba Pascal;Panetone Trufado;Castanha-do-Pará;Uva-Passa;Pêssego em Calda",
     "Ao Leite;Meio Amargo;Frutas;Chocolate;Nº 15;Nº 20",
     "150g;500g;1kg;200g;450g",
     "UN CX6 CX12"},
    {"Peixes e Frutos do Mar",
     "Filé de Tilápia;Camarão Cinza;Merluza;Bacalhau Saithe;Salmão em Postas;Filé de Pescada",
     "Congelado;Limpo;Descascado;Dessalgado;Em Postas",
     "kg;bandeja",
     "KG"},
    {"Queijos Especiais",
     "Queijo Minas Frescal;Queijo Prato;Queijo Parmesão;Queijo Coalho;Ricota;Gorgonzola",
     "Padrão;Light;Ralado;Espeto;Fresca",
     "kg;peça",
     "KG"},
    {"Águas e Gelo",
     "Água Mineral;Água com Gás;Gelo em Cubos;Água Tônica;Água Saborizada",
     "Sem Gás;Com Gás;Limão;Tangerina;Tradicional",
     "500ml;1,5L;5L;20L;2kg",
     "UN FD6 FD12"},
    {"Bebês",
     "Shampoo Infantil;Lenço Umedecido Infantil;Pomada para Assaduras;Talco;Cotonete Infantil",
     "Camomila;Sem Perfume;Hipoalergênico;Suave",
     "200ml;100 un;45g;200g",
     "UN CX12 CX24"},
    {"Papelaria",
     "Caderno Universitário;Caneta Esferográfica;Lápis Preto;Borracha;Cola Branca;Papel Sulfite;Apontador",
     "10 Matérias;Azul;Preta;Nº 2;90g;A4;c/ Depósito",
     "1 un;c/ 50;500 fls",
     "UN CX12 PC1"},
};
// clang-format on

std::vector<TCategoria> MontarCategorias() {
    // Builds one TCategoria per kCategorias entry, in table order; that order is the category
    // index that TProdutoGerado::categoria refers to.
    std::vector<TCategoria> categorias;
    for (const auto& texto : kCategorias) {
        TCategoria c;
        // The name and the three word lists are converted to WIN1252, while unit siglas are kept
        // as written.
        c.nome = Utf8ParaWin1252(texto.nome);
        c.substantivos = Lista(texto.substantivos);
        c.variantes = Lista(texto.variantes);
        c.tamanhos = Lista(texto.tamanhos);
        c.unidades = Unidades(texto.unidades);
        // Only a unit text of exactly "KG" marks the category as sold by weight, as for Hortifrúti
        // and Açougue; any other text, even one containing KG, leaves fracionado false.
        c.fracionado = texto.unidades == "KG";
        categorias.push_back(std::move(c));
    }
    return categorias;
}

// code;name;state per entry, "|"-separated.
// clang-format off
constexpr std::string_view kCidades =
    "3550308;São Paulo;SP|3509502;Campinas;SP|3543402;Ribeirão Preto;SP|4106902;Curitiba;PR|"
    "3106200;Belo Horizonte;MG|3304557;Rio de Janeiro;RJ|4314902;Porto Alegre;RS|5208707;Goiânia;GO|"
    "2927408;Salvador;BA|2611606;Recife;PE|4205407;Florianópolis;SC|4113700;Londrina;PR|"
    "3170206;Uberlândia;MG|3548500;Santos;SP|3552205;Sorocaba;SP|4209102;Joinville;SC|3205309;Vitória;ES|"
    "5002704;Campo Grande;MS|5103403;Cuiabá;MT|5300108;Brasília;DF|2304400;Fortaleza;CE|1302603;Manaus;AM|"
    "1501402;Belém;PA|2111300;São Luís;MA|2704302;Maceió;AL|2408102;Natal;RN|2507507;João Pessoa;PB|"
    "2211001;Teresina;PI|2800308;Aracaju;SE|3549904;São José dos Campos;SP|"
    "3549805;São José do Rio Preto;SP|3525904;Jundiaí;SP|3538709;Piracicaba;SP|3506003;Bauru;SP|"
    "3516200;Franca;SP|3529005;Marília;SP|3503208;Araraquara;SP|3548906;São Carlos;SP|3526902;Limeira;SP|"
    "3554102;Taubaté;SP|3518800;Guarulhos;SP|3534401;Osasco;SP|3547809;Santo André;SP|"
    "3548708;São Bernardo do Campo;SP|3530607;Mogi das Cruzes;SP|3541406;Presidente Prudente;SP|"
    "3303302;Niterói;RJ|3303906;Petrópolis;RJ|3136702;Juiz de Fora;MG|3143302;Montes Claros;MG|"
    "3118601;Contagem;MG|3170107;Uberaba;MG|3127701;Governador Valadares;MG|4115200;Maringá;PR|"
    "4104808;Cascavel;PR|4108304;Foz do Iguaçu;PR|4119905;Ponta Grossa;PR|4305108;Caxias do Sul;RS|"
    "4314407;Pelotas;RS|4316907;Santa Maria;RS|4202404;Blumenau;SC|4204202;Chapecó;SC|4208203;Itajaí;SC|"
    "4204608;Criciúma;SC|2910800;Feira de Santana;BA|2933307;Vitória da Conquista;BA|2604106;Caruaru;PE|"
    "2611101;Petrolina;PE|2307304;Juazeiro do Norte;CE|2312908;Sobral;CE|2408003;Mossoró;RN|"
    "2504009;Campina Grande;PB|2105302;Imperatriz;MA|1506807;Santarém;PA|1504208;Marabá;PA|"
    "1721000;Palmas;TO|1100205;Porto Velho;RO|1200401;Rio Branco;AC|1600303;Macapá;AP|1400100;Boa Vista;RR|"
    "3205200;Vila Velha;ES|3201308;Cariacica;ES|5003702;Dourados;MS|5107602;Rondonópolis;MT|"
    "5218805;Rio Verde;GO|5201108;Anápolis;GO|5201405;Aparecida de Goiânia;GO|3156700;Sabará;MG|"
    "3157807;Santa Luzia;MG|3520509;Indaiatuba;SP|3552403;Sumaré;SP|3556206;Valinhos;SP|"
    "3515152;Embu-Guaçu;SP|3510609;Carapicuíba;SP|4125506;São José dos Pinhais;PR";
// clang-format on

// state;ICMS rate;CEP prefix range;area code per entry.
// clang-format off
constexpr std::string_view kUfs =
    "AC;17;69900;69999;68|AL;19;57000;57999;82|AM;20;69000;69299;92|AP;18;68900;68999;96|"
    "BA;19;40000;48999;71|CE;18;60000;63999;85|DF;18;70000;72799;61|ES;17;29000;29999;27|"
    "GO;17;72800;76799;62|MA;20;65000;65999;98|MG;18;30000;39999;31|MS;17;79000;79999;67|"
    "MT;17;78000;78899;65|PA;19;66000;68899;91|PB;18;58000;58999;83|PE;18;50000;56999;81|"
    "PI;21;64000;64999;86|PR;19.5;80000;87999;41|RJ;20;20000;28999;21|RN;18;59000;59999;84|"
    "RO;17.5;76800;76999;69|RR;20;69300;69399;95|RS;17;90000;99999;51|SC;17;88000;89999;48|"
    "SE;19;49000;49999;79|SP;18;1000;19999;11|TO;20;77000;77999;63";
// clang-format on

}  // namespace

// Short form of Utf8ParaWin1252 for UTF-8 literals.
std::string W(std::string_view utf8) { return Utf8ParaWin1252(utf8); }

// Upper-cases WIN1252 bytes one at a time, so the input must already be WIN1252; UTF-8 multi-byte
// letters would not be handled.
std::string MaiusculasWin1252(std::string_view texto) {
    std::string resultado(texto);
    for (char& c : resultado) {
        const auto b = static_cast<unsigned char>(c);
        // The ASCII letters a to z, and the accented lower-case letters from 0xE0 to 0xFE, move
        // down by 0x20 to their capitals: ç (0xE7) becomes Ç (0xC7). 0xF7 is the division sign and
        // stays, as does every other byte.
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) c = static_cast<char>(b - 0x20);
    }
    return resultado;
}

// Parsed on the first call only. A function-local static is initialised once even with concurrent
// callers, and every later call returns the same vector.
const std::vector<TUf>& Ufs() {
    // The lambda finishes the whole vector before the static is set, so no caller sees a partial
    // list.
    static const std::vector<TUf> ufs = [] {
        std::vector<TUf> lista;
        for (const auto& item : Dividir(kUfs, '|')) {
            // Each record has five fields: sigla, ICMS rate, lowest and highest CEP prefix, and
            // area code.
            const auto c = Dividir(item, ';');
            // stod keeps the fraction of rates such as "19.5". stoi reads SP's lowest prefix
            // "1000" as 1000, which CepAleatorio pads back to "01000".
            lista.push_back({c[0], std::stod(c[1]), std::stoi(c[2]), std::stoi(c[3]), std::stoi(c[4])});
        }
        return lista;
    }();
    return ufs;
}

// Linear search with an exact, case-sensitive match; an unknown sigla raises std::logic_error with
// the sigla in its message.
const TUf& UfPorSigla(std::string_view sigla) {
    for (const auto& uf : Ufs())
        if (uf.sigla == sigla) return uf;
    throw std::logic_error("UF desconhecida: " + std::string(sigla));
}

// Built once, like Ufs. The code and state stay as written, and only the city name is converted to
// WIN1252.
const std::vector<TCidadeBase>& CidadesBase() {
    static const std::vector<TCidadeBase> cidades = [] {
        std::vector<TCidadeBase> lista;
        for (const auto& item : Dividir(kCidades, '|')) {
            const auto c = Dividir(item, ';');
            lista.push_back({c[0], Utf8ParaWin1252(c[1]), c[2]});
        }
        return lista;
    }();
    return cidades;
}

// Built once by MontarCategorias; the returned reference stays valid for the rest of the program.
const std::vector<TCategoria>& Categorias() {
    static const std::vector<TCategoria> categorias = MontarCategorias();
    return categorias;
}

// Every name list below follows one pattern: Lista builds it on the first call, a function-local
// static holds it, and it is returned by reference in literal order with repeats kept.
const std::vector<std::string>& PrimeirosNomes() {
    static const auto lista = Lista(
        "João;José;Antônio;Francisco;Carlos;Paulo;Pedro;Lucas;Luiz;Marcos;Luís;Gabriel;Rafael;Daniel;"
        "Marcelo;Bruno;Eduardo;Felipe;Raimundo;Rodrigo;Sebastião;Fábio;André;Márcio;Vinícius;Cícero;"
        "Benedito;Joaquim;Otávio;Caio;Maria;Ana;Francisca;Antônia;Adriana;Juliana;Márcia;Fernanda;Patrícia;"
        "Aline;Sandra;Camila;Amanda;Bruna;Jéssica;Letícia;Júlia;Luciana;Vanessa;Mariana;Gabriela;Cecília;"
        "Lúcia;Conceição;Inês;Sônia;Débora;Mônica;Tânia;Flávia;Cláudia;Bárbara;Luíza;Beatriz;Raquel;"
        "Heloísa;Valéria;Rogério;Sérgio;Túlio");
    return lista;
}

// Surnames with an apostrophe, such as D'Ávila and Sant'Anna, are single entries, since only ";"
// separates them.
const std::vector<std::string>& Sobrenomes() {
    static const auto lista = Lista(
        "Silva;Santos;Oliveira;Souza;Pereira;Lima;Carvalho;Ferreira;Rodrigues;Almeida;Costa;Gomes;Martins;"
        "Araújo;Melo;Barbosa;Ribeiro;Alves;Cardoso;Rocha;Dias;Nascimento;Andrade;Moreira;Nunes;Marques;"
        "Machado;Mendes;Freitas;Cavalcanti;Monteiro;Conceição;Brandão;Guimarães;Simões;Magalhães;Assunção;"
        "Falcão;Gonçalves;Sá;Lopes;Fernandes;Teixeira;Vieira;Correia;Batista;Pinto;Castro;Moraes;Campos;"
        "Ramos;Siqueira;Figueiredo;Peixoto;Aragão;Brito;Rezende;Tavares;Leão;D'Ávila;Sant'Anna;Galvão;"
        "Câmara;Estêvão;Romão");
    return lista;
}

// Repeats set the mix: "Rua" is three of the ten entries, "Avenida" two, and each other kind one.
const std::vector<std::string>& Logradouros() {
    static const auto lista = Lista("Rua;Rua;Rua;Avenida;Avenida;Travessa;Alameda;Praça;Rodovia;Estrada");
    return lista;
}

// Street names without their kind; EnderecoAleatorio puts a Logradouros entry in front.
const std::vector<std::string>& NomesDeRua() {
    static const auto lista = Lista(
        "Sete de Setembro;Quinze de Novembro;Tiradentes;Dom Pedro II;Marechal Deodoro;Getúlio Vargas;"
        "Barão do Rio Branco;das Flores;São Bento;Duque de Caxias;Santos Dumont;José Bonifácio;"
        "Floriano Peixoto;Rui Barbosa;Castro Alves;Visconde de Mauá;João Pessoa;Paraná;Amazonas;Bahia;"
        "Goiás;Pernambuco;das Acácias;dos Ipês;Presidente Vargas;Conselheiro Furtado;Padre Anchieta;"
        "Monteiro Lobato;Cecília Meireles;Machado de Assis;Joaquim Nabuco;da Independência;da Liberdade;"
        "da Saudade;Boa Viagem;São João;Coronel Fernandes;Anhanguera;Brigadeiro Tobias;Frei Caneca;"
        "Princesa Isabel;Olavo Bilac;Vinte e Um de Abril;Antônio Carlos;Capitão Lustosa;Açores;Guaporé;"
        "Xingu;Tocantins;Ipiranga");
    return lista;
}

// "Centro" is listed twice, unlike any other district.
const std::vector<std::string>& Bairros() {
    static const auto lista = Lista(
        "Centro;Centro;Jardim América;Vila Nova;São Cristóvão;Santa Cecília;Boa Vista;Jardim Botânico;"
        "Vila Mariana;Distrito Industrial;Cidade Nova;Jardim das Flores;Parque São Jorge;Vila Operária;"
        "Alto da Glória;Jardim Paulistano;Bela Vista;Santo Antônio;São José;Liberdade;Aeroporto;"
        "Vila Esperança;Jardim Europa;Ponta Negra;Capão Raso;Morumbi;Jardim Conceição;Vila São João;"
        "Parque Industrial;Jardim Primavera;Ipiranga;Água Verde;Cristo Rei;Lagoa Nova;Pituba;Boa Viagem;"
        "Cambuí;Jardim Ibirapuera;Três Marias;Bairro dos Estados");
    return lista;
}

// Multi-word entries such as "Bar e Mercearia" or "Distribuidora de Bebidas" stay whole, because
// only ";" splits them.
const std::vector<std::string>& TiposDeComercio() {
    static const auto lista = Lista(
        "Mercado;Supermercado;Mercearia;Padaria;Drogaria;Farmácia;Empório;Armazém;Minimercado;Comercial;"
        "Atacadão;Lanchonete;Restaurante;Hortifrúti;Açougue;Conveniência;Bar e Mercearia;Casa de Carnes;"
        "Sacolão;Quitanda;Confeitaria;Pet Shop;Loja de Variedades;Distribuidora de Bebidas;Cantina");
    return lista;
}

// Entries with a particle or apostrophe, such as "do Povo" or "Sant'Ana", are kept exactly as
// written apart from the WIN1252 conversion.
const std::vector<std::string>& NomesDeComercio() {
    static const auto lista = Lista(
        "São João;Santa Luzia;Boa Esperança;Bom Jesus;Nossa Senhora Aparecida;Estrela;Progresso;União;"
        "Vitória;Central;Popular;do Povo;Família;Primavera;Paraíso;Ipê Amarelo;Jequitibá;Araucária;Sabiá;"
        "Beija-Flor;Girassol;Conquista;Três Irmãos;Dois Corações;Bela Vista;Vale Verde;Recanto;Alvorada;"
        "Horizonte;São Francisco;Santa Rita;Sant'Ana;D'Ávila;Pôr do Sol;Avenida;Econômico;Bom Preço;Tupã;"
        "Iracema;Guarani");
    return lista;
}

// "Ltda" is listed three times, and "Ltda ME" is a separate entry.
const std::vector<std::string>& SufixosDeEmpresa() {
    static const auto lista = Lista("Ltda;Ltda;Ltda;Eireli;ME;EPP;Ltda ME;S/A");
    return lista;
}

// Multi-word descriptions such as "Indústria e Comércio" are single entries.
const std::vector<std::string>& TiposDeIndustria() {
    static const auto lista = Lista(
        "Indústria e Comércio;Comércio e Representações;Indústria;Fábrica de Produtos;"
        "Comércio e Distribuição;Importação e Exportação;Produtos");
    return lista;
}

const std::vector<std::string>& Marcas() {
    static const auto lista = Lista(
        "Serra Azul;Bom Sabor;Vale do Sol;Estrela Guia;Campo Belo;Ouro Verde;São Miguel;Santa Clara;"
        "Boa Vista;Mar Azul;Terra Nova;Monte Alegre;Rio Claro;Água Branca;Pé de Serra;Sabor de Minas;"
        "Três Marias;Jaraguá;Itatiaia;Pirâmide;Aurora;Cristal;Girassol;Maré Alta;Pôr do Sol;Cachoeira;"
        "Pomar;Colheita Feliz;Nobreza;Tropical;Araguaia;Guarujá;Iguaçu;Mantiqueira;Paraná;Sertãozinho;"
        "Lençóis;Chapada;Canaã;Jacarandá");
    return lista;
}

const std::vector<std::string>& LinhasDeProduto() {
    static const auto lista = Lista(
        "Linha Premium;Linha Econômica;Linha Infantil;Diet e Light;Orgânicos;Importados;Sazonais;"
        "Lançamentos;Linha Profissional;Sem Glúten;Zero Lactose;Integrais;Tradicionais;Refis;"
        "Kits Promocionais;Gourmet;Regionais;Vegana;Proteica;Fitness");
    return lista;
}

// Only one draw per expression, here and in every generation phase: the operands of + are evaluated in no
// fixed order, and the same seed must give the same rows with every compiler. (The arguments of chained
// calls, as in TInsercao, are evaluated from left to right.)
std::string NomePessoaAleatorio(TAleatorio& a) {
    // Draws in this order: first name, an optional middle surname (chance 0.35), an optional "da "
    // or "de " (chance 0.3, then even odds) and a last surname. Results look like "Ana de Souza"
    // or "Carlos Lima Rocha".
    std::string nome = a.Escolher(PrimeirosNomes()) + " ";
    // The middle surname is drawn only when its Chance succeeds, so a name has two or three name
    // words besides any particle.
    if (a.Chance(0.35)) nome += a.Escolher(Sobrenomes()) + " ";
    // The inner Chance runs only after the outer one succeeds, so this statement's draws still
    // come in a fixed order.
    if (a.Chance(0.3)) nome += a.Chance(0.5) ? "da " : "de ";
    return nome + a.Escolher(Sobrenomes());
}

std::string EnderecoAleatorio(TAleatorio& a) {
    // The street kind is drawn in its own statement before the street name; the result looks like
    // "Avenida Tiradentes", with no number or district.
    const std::string logradouro = a.Escolher(Logradouros());
    return logradouro + " " + a.Escolher(NomesDeRua());
}
