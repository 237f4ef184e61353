/*
 * Fixes the session date on its first request, with the zero date meaning not yet fixed.
 */
#include "dataaccess/USessao.h"

#include "platform/Relogio.h"

TDateTime TSessao::getDataSessao() {
    if (DataSessao == TDateTime()) DataSessao = Date();
    return DataSessao;
}
