/*
 * Reports why no Firebird client loads: empty when fb::Master() returns, otherwise the exception's
 * message.
 */
#include "support/ClienteFirebird.h"

#include <exception>

#include "platform/FirebirdCliente.h"

std::string MotivoSemClienteFirebird() {
    try {
        fb::Master();
        return {};
    } catch (const std::exception& erro) {
        return erro.what();
    }
}
