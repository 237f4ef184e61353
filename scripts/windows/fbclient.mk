# fbclient.dll for 64-bit Windows from the Firebird 3 client's sources: the y-valve, the remote client, the common
# code and libtommath, cross-compiled with MinGW-w64. Run by fbclient.sh, which has already made the generated
# headers (IdlFbInterfaces.h, gen/parse.h, gen/autoconfig.h), the gpre output (GERADOS/yvalve) and the shim headers
# (SHIMS); this file only compiles and links.
#
#   make -f fbclient.mk FB=<firebird source> TOMMATH=<libtommath source> GERADOS=<dir> SHIMS=<dir> OBJ=<dir> DLL=<file>

CXX := x86_64-w64-mingw32-g++-posix
CC := x86_64-w64-mingw32-gcc-posix

DEFINES := -DWIN32 -DNDEBUG -DSUPERSERVER -DMINGW -DWIN32_LEAN_AND_MEAN -D_WIN32_WINNT=0x0600
INCLUDES := -I$(FB)/src/include -I$(FB)/src/include/gen -I$(TOMMATH) -I$(SHIMS)
CXXFLAGS := -std=gnu++03 -O2 -fno-strict-aliasing -fmessage-length=0 -w $(DEFINES) $(INCLUDES)
CFLAGS := -O2 -w -DWIN32 -DNDEBUG
# -static: the C and C++ runtimes and winpthreads go inside the DLL, which then needs only Windows' own DLLs.
# No time stamp, and the default base address instead of one derived from the output's path (a temporary folder):
# the same sources give the same DLL.
LDFLAGS := -shared -static -static-libgcc -static-libstdc++ -s -Wl,--no-insert-timestamp -Wl,--disable-auto-image-base
LIBS := -lws2_32 -lmpr -lpsapi -ladvapi32 -luser32 -lshell32 -lole32 -lsecur32

# The source lists of the MSVC projects yvalve, remote and common (builds/win32/msvc12).
YVALVE := yvalve/alt.cpp yvalve/config/os/win32/config_root.cpp yvalve/DistributedTransaction.cpp yvalve/gds.cpp \
  yvalve/keywordsStub.cpp yvalve/MasterImplementation.cpp yvalve/perf.cpp yvalve/PluginManager.cpp \
  yvalve/preparse.cpp yvalve/user_dsql.cpp yvalve/utl.cpp yvalve/why.cpp \
  auth/SecureRemotePassword/client/SrpClient.cpp auth/SecurityDatabase/LegacyClient.cpp jrd/os/win32/ibinitdll.cpp \
  plugins/crypt/arc4/Arc4.cpp remote/client/BlrFromMessage.cpp remote/client/interface.cpp
REMOTE := auth/SecureRemotePassword/srp.cpp remote/inet.cpp remote/merge.cpp remote/os/win32/xnet.cpp \
  remote/parser.cpp remote/protocol.cpp remote/remote.cpp remote/os/win32/wnet.cpp auth/trusted/AuthSspi.cpp
COMMON := $(addprefix common/,Auth.cpp BigInteger.cpp call_service.cpp CharSet.cpp CRC32C.cpp cvt.cpp db_alias.cpp \
  dllinst.cpp dsc.cpp DynamicStrings.cpp enc.cpp fb_exception.cpp IntlParametersBlock.cpp IntlUtil.cpp isc.cpp \
  isc_file.cpp isc_sync.cpp keywords.cpp MsgMetadata.cpp pretty.cpp ScanDir.cpp sdl.cpp security.cpp sha.cpp \
  sha2/sha2.cpp StatementMetadata.cpp StatusArg.cpp StatusHolder.cpp TextType.cpp ThreadData.cpp ThreadStart.cpp \
  Tokens.cpp unicode_util.cpp utils.cpp UtilSvc.cpp xdr.cpp \
  os/win32/fbsyslog.cpp os/win32/guid.cpp os/win32/isc_ipc.cpp os/win32/mod_loader.cpp os/win32/os_utils.cpp \
  os/win32/path_utils.cpp \
  $(addprefix classes/,alloc.cpp BaseStream.cpp BlrWriter.cpp ClumpletReader.cpp ClumpletWriter.cpp \
    DbImplementation.cpp fb_string.cpp Hash.cpp ImplementHelper.cpp init.cpp InternalMessageBuffer.cpp locks.cpp \
    MetaName.cpp MsgPrint.cpp NoThrowTimeStamp.cpp SafeArg.cpp semaphore.cpp Switches.cpp Synchronize.cpp \
    SyncObject.cpp TempFile.cpp timestamp.cpp UserBlob.cpp) \
  $(addprefix config/,config.cpp ConfigCache.cpp config_file.cpp dir_list.cpp))
GPRE := yvalve/array.cpp yvalve/blob.cpp

OBJS := $(patsubst %.cpp,$(OBJ)/src/%.o,$(YVALVE) $(REMOTE) $(COMMON)) $(patsubst %.cpp,$(OBJ)/gerados/%.o,$(GPRE))
TOMMATH_OBJS := $(patsubst $(TOMMATH)/%.c,$(OBJ)/tommath/%.o,$(wildcard $(TOMMATH)/bn*.c))
DEF := $(FB)/builds/win32/defs/firebird.def

$(DLL): $(OBJS) $(OBJ)/libtommath.a $(DEF)
	@echo "LINK $@"
	@$(CXX) $(LDFLAGS) -o $@ $(OBJS) $(OBJ)/libtommath.a $(DEF) $(LIBS)

$(OBJ)/libtommath.a: $(TOMMATH_OBJS)
	@echo "AR $@"
	@rm -f $@ && x86_64-w64-mingw32-ar rcs $@ $^

# CRC32C is called only where the processor has SSE4.2 (Hash.cpp checks), so only it may use those instructions.
$(OBJ)/src/common/CRC32C.o: CXXFLAGS += -msse4

$(OBJ)/src/%.o: $(FB)/src/%.cpp
	@mkdir -p $(@D)
	@echo "CXX $*.cpp"
	@$(CXX) $(CXXFLAGS) -c $< -o $@

# The gpre output includes its headers relative to src/yvalve.
$(OBJ)/gerados/%.o: $(GERADOS)/%.cpp
	@mkdir -p $(@D)
	@echo "CXX $*.cpp (gpre)"
	@$(CXX) $(CXXFLAGS) -I$(FB)/src/yvalve -c $< -o $@

$(OBJ)/tommath/%.o: $(TOMMATH)/%.c
	@mkdir -p $(@D)
	@echo "CC $*.c"
	@$(CC) $(CFLAGS) -c $< -o $@
