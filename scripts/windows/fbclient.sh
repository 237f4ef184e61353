#!/usr/bin/env bash
# Builds fbclient.dll, the Firebird 3 client for 64-bit Windows, from Debian's source packages firebird3.0 and
# libtommath, with the MinGW-w64 cross compiler, and prints the DLL's path on its last line. A DLL already in the
# cache for the same source versions (and the same recipe: this script, fbclient.mk and patches/) is reused at
# once; see comum.sh for the cache.
#
# The client only: the y-valve, the remote client, the common code and libtommath, linked statically, so that the
# DLL imports only Windows' own DLLs. The embedded engine is not built (it would need ICU for Windows); ICU's
# headers are used for their types, the library being loaded at run time only by code the client does not reach.
#
# Generated sources are made here with host tools: cloop (built from the source) writes IdlFbInterfaces.h, btyacc
# the grammar's token header gen/parse.h, and gpre (firebird3.0-utils) the C++ of yvalve/array.epp and blob.epp
# against a dialect-1 metadata database created by isql-fb with the embedded engine (dialect 1 gives the
# blr_version4 requests the original build has). gen/autoconfig.h is the MSVC one with MinGW's 64-bit platform
# test, and a few one-line headers map the mixed-case Windows header names the sources use to MinGW's lower-case
# ones.
#
# Needs what `bash scripts/install-deps.sh --windows` installs (and its deb-src list). JOBS sets make's -j.
set -euo pipefail
source "$(dirname "$0")/comum.sh"

versao_fb=$(versao_fonte firebird3.0)
versao_tm=$(versao_fonte libtommath)
registro=$(receita "firebird3.0 $versao_fb" "libtommath $versao_tm" -- \
  "$aqui/fbclient.sh" "$aqui/fbclient.mk" "$aqui"/patches/firebird3.0-*.patch)

construir() {
  instalado=$(dpkg-query -W -f='${Version}' libfbclient2 2>/dev/null || true)
  if [[ -n $instalado && $instalado != "$versao_fb" ]]; then
    aviso "note: the installed libfbclient2 is $instalado; building from the source package's $versao_fb"
  fi
  mkdir -p "$trabalho"/{host,gpre/trava,gerados/yvalve,shims}

  registrar env -C "$trabalho" apt-get source -q "firebird3.0=$versao_fb" "libtommath=$versao_tm"
  fb=$(find "$trabalho" -mindepth 1 -maxdepth 1 -type d -name 'firebird3.0-*')
  tm=$(find "$trabalho" -mindepth 1 -maxdepth 1 -type d -name 'libtommath-*')
  [[ -d $fb/src/yvalve && -f $tm/tommath.h ]] || falhar "unexpected source layout in $trabalho"

  for patch_ in "$aqui"/patches/firebird3.0-*.patch; do
    registrar patch -d "$fb" -p1 --forward --batch -i "$patch_"
  done

  # cloop: the C++ interfaces of FirebirdInterface.idl.
  registrar g++ -O1 -w -o "$trabalho/host/cloop" "$fb"/extern/cloop/src/cloop/*.cpp
  registrar "$trabalho/host/cloop" "$fb/src/include/firebird/FirebirdInterface.idl" c++ \
    "$fb/src/include/firebird/IdlFbInterfaces.h" IDL_FB_INTERFACES_H Firebird I

  # btyacc: the token numbers of the grammar (keywords.cpp). parse.y includes types.y, its %type lines, from the
  # working folder. keywords.cpp asks for the tokens without the parser's value union (it defines
  # _yacc_defines_yystype first), which Debian's btyacc does not guard as Firebird's own does: the guard is added.
  sed -n '/%type .*/p' "$fb/src/dsql/parse.y" >"$trabalho/host/types.y"
  sed 's/%type .*//' "$fb/src/dsql/parse.y" >"$trabalho/host/y.y"
  registrar env -C "$trabalho/host" btyacc -l -d -S "$fb/src/dsql/btyacc_fb.ske" y.y
  sed -e 's/^typedef union/#ifndef _yacc_defines_yystype\n#define _yacc_defines_yystype\n&/' \
      -e 's/^extern YYSTYPE yylval;/&\n#endif/' "$trabalho/host/y.tab.h" >"$fb/src/include/gen/parse.h"
  parse_h=$(<"$fb/src/include/gen/parse.h")
  [[ $parse_h == *$'\n#define _yacc_defines_yystype\n'* && $parse_h == *$'\n#define SELECT '* ]] ||
    falhar "btyacc's header is not as expected: $trabalho/host/y.tab.h"

  # gpre: array.epp and blob.epp read their metadata from "yachts.lnk" in the working folder. The embedded engine
  # keeps its lock files in a folder of this build.
  sed "s|^CREATE DATABASE 'metadata.fdb'|CREATE DATABASE '$trabalho/gpre/metadata.fdb'|" "$fb/src/dbs/metadata.sql" \
    >"$trabalho/gpre/metadata.sql"
  grep -q "^CREATE DATABASE '$trabalho/gpre/metadata.fdb'" "$trabalho/gpre/metadata.sql" ||
    falhar "no CREATE DATABASE line in $fb/src/dbs/metadata.sql"
  export FIREBIRD_LOCK=$trabalho/gpre/trava
  registrar env -C "$trabalho/gpre" isql-fb -q -bail -user SYSDBA -i metadata.sql
  [[ -f $trabalho/gpre/metadata.fdb ]] || falhar "isql-fb did not create the metadata database (log: $LOG)"
  cp "$trabalho/gpre/metadata.fdb" "$trabalho/gpre/yachts.lnk"
  for epp in array blob; do
    registrar env -C "$trabalho/gpre" gpre -n -m "$fb/src/yvalve/$epp.epp" "$trabalho/gerados/yvalve/$epp.cpp"
  done
  grep -q blr_version4 "$trabalho/gerados/yvalve/array.cpp" || falhar "gpre did not write dialect-1 requests"

  # gen/autoconfig.h: the MSVC settings, whose platform test knows only MSVC's macros.
  sed 's/^#elif defined(_M_AMD64)$/#elif defined(_M_AMD64) || defined(__x86_64__)/' \
    "$fb/src/include/gen/autoconfig_msvc.h" >"$fb/src/include/gen/autoconfig.h"
  grep -q '__x86_64__' "$fb/src/include/gen/autoconfig.h" || falhar "autoconfig_msvc.h's platform test not found"

  # Mixed-case Windows header names (MinGW's are lower case) and ICU's headers, alone in a folder of their own.
  for cabecalho in Windows.h Winsock2.h WinSock2.h Ws2tcpip.h Wspiapi.h Security.h; do
    echo "#include <${cabecalho,,}>" >"$trabalho/shims/$cabecalho"
  done
  [[ -f /usr/include/unicode/ucnv.h ]] || falhar "ICU's headers are missing (package libicu-dev)"
  ln -s /usr/include/unicode "$trabalho/shims/unicode"

  registrar make -f "$aqui/fbclient.mk" -j"${JOBS:-$(nproc)}" FB="$fb" TOMMATH="$tm" GERADOS="$trabalho/gerados" \
    SHIMS="$trabalho/shims" OBJ="$trabalho/obj" DLL="$resultado/fbclient.dll"

  x86_64-w64-mingw32-objdump -p "$resultado/fbclient.dll" | grep '\] fb_get_master_interface$' >/dev/null ||
    falhar "fbclient.dll does not export fb_get_master_interface"
  registrar bash "$aqui/dlls-do-sistema.sh" "$resultado/fbclient.dll"
}

em_cache firebird3.0 "$versao_fb" fbclient.dll "$registro" construir
