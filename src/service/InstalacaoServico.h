// What "/INSTALL" puts in the systemd unit, found from the machine (Linux): the account the service runs as
// and whether the embedded engine opens the database file itself. The program gathers the rest (its path,
// its settings) and the unit's text is TextoUnidade's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/UnidadeSystemd.h"

// The account for the service: `pedido` (from /USUARIO=) when given, else the owner of `pastaConfiguracao`
// (the folder of ConfigQuelta.ini, normally the programs' own, where the service writes). Root comes only
// from a `pedido` that names it: a folder owned by root raises Exception saying so and how to name an
// account. A `pedido` that is no account of this machine, or a folder that cannot be read or whose owner has
// no account, raises Exception too.
std::string UsuarioDoServico(const std::optional<std::string>& pedido,
                             const std::filesystem::path& pastaConfiguracao);

// The database file that the embedded engine opens for the location `localizacao` (as the ERP's connection
// files give it): a location without a server ("/srv/erp/ERP.FDB", or relative to `pastaPrograma`, the
// service's working folder); empty for one served by a server ("servidor:/caminho", "servidor/3051:...",
// "inet://...") and for an empty location.
std::filesystem::path BancoLocal(const std::string& localizacao, const std::filesystem::path& pastaPrograma);

// The unit's description for the service program `programa` (absolute), run with the settings folder
// `pastaConfiguracao`, for the account `UsuarioDoServico(pedido, ...)` and the database at `localizacao`.
TDescricaoUnidade DescreverInstalacao(const std::filesystem::path& programa,
                                      const std::filesystem::path& pastaConfiguracao,
                                      const std::optional<std::string>& pedido, const std::string& localizacao);

// The confirmation "/INSTALL" prints: the account, and the exposure figure of the written unit when it could
// be measured.
std::string MensagemInstalacao(const std::string& usuario, const std::optional<TExposicao>& exposicao);
