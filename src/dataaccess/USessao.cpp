#include "dataaccess/USessao.h"

#include "platform/Relogio.h"

TSessao& TSessao::getInstancia() {
    static TSessao instancia;
    return instancia;
}

TDateTime TSessao::getDataSessao() {
    if (DataSessao == TDateTime()) DataSessao = Date();
    return DataSessao;
}
