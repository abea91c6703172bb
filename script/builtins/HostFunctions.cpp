// Functions that reach the host: CreateObject, GetObject, MsgBox, InputBox, GetLocale,
// SetLocale, LoadPicture and the ScriptEngine functions.
#include <filesystem>

#include "base/Encoding.h"
#include "base/Paths.h"
#include "base/Ui.h"
#include "script/StandardObjects.h"
#include "script/builtins/LibSupport.h"
#include "script/builtins/ScriptLocales.h"

namespace script::lib {

namespace {

// CreateObject(progid[, servername])
Value fnCreateObject(Context& ctx, Args a) {
  const TextArg progId(a[0]);
  if (ctx.objects) return ctx.objects->create(ctx, progId);
  Ref<Object> obj = createStandardObject(progId);
  if (!obj) raise(kErrCantCreateObject);
  return Value::object(obj);
}

// GetObject([pathname][, class])
Value fnGetObject(Context& ctx, Args a) {
  const std::string path = missing(a, 0) ? std::string() : a[0].toString();
  const std::string progId = missing(a, 1) ? std::string() : a[1].toString();
  if (ctx.objects) return ctx.objects->get(ctx, path, progId);
  if (path.empty() && !progId.empty()) {
    if (Ref<Object> obj = createStandardObject(progId)) return Value::object(obj);
  }
  raise(kErrCantCreateObject);
}

vel::MsgButtons buttonsOf(int32_t flags) {
  switch (flags & 7) {
    case 1:
      return vel::MsgButtons::OkCancel;
    case 2:
      return vel::MsgButtons::AbortRetryIgnore;
    case 3:
      return vel::MsgButtons::YesNoCancel;
    case 4:
      return vel::MsgButtons::YesNo;
    case 5:
      return vel::MsgButtons::RetryCancel;
    default:
      return vel::MsgButtons::Ok;
  }
}

vel::MsgIcon iconOf(int32_t flags) {
  switch (flags & 0x70) {
    case 16:
      return vel::MsgIcon::Critical;
    case 32:
      return vel::MsgIcon::Question;
    case 48:
      return vel::MsgIcon::Exclamation;
    case 64:
      return vel::MsgIcon::Information;
    default:
      return vel::MsgIcon::None;
  }
}

int16_t resultCode(vel::MsgResult r) {
  switch (r) {
    case vel::MsgResult::Ok:
      return 1;
    case vel::MsgResult::Cancel:
      return 2;
    case vel::MsgResult::Abort:
      return 3;
    case vel::MsgResult::Retry:
      return 4;
    case vel::MsgResult::Ignore:
      return 5;
    case vel::MsgResult::Yes:
      return 6;
    case vel::MsgResult::No:
      return 7;
  }
  return 1;
}

const char* kDefaultTitle = "VBScript";

// MsgBox(prompt[, buttons[, title[, helpfile, context]]])
Value fnMsgBox(Context& ctx, Args a) {
  const std::string prompt = a[0].toString();
  const int32_t flags = longArg(a, 1, 0);
  const std::string title = missing(a, 2) ? std::string(kDefaultTitle) : a[2].toString();
  if (!ctx.ui) return Value::integer(1);
  return Value::integer(resultCode(ctx.ui->messageBox(prompt, title, buttonsOf(flags), iconOf(flags))));
}

// InputBox(prompt[, title[, default[, xpos, ypos[, helpfile, context]]]])
Value fnInputBox(Context& ctx, Args a) {
  const std::string prompt = a[0].toString();
  const std::string title = missing(a, 1) ? std::string(kDefaultTitle) : a[1].toString();
  const std::string initial = missing(a, 2) ? std::string() : a[2].toString();
  if (!ctx.ui) return Value::string(std::string());
  return Value::string(ctx.ui->inputBox(prompt, title, initial));
}

Value fnGetLocale(Context& ctx, Args) {
  return Value::longValue(ctx.localeId);
}

// SetLocale(lcid): returns the previous locale; 0 (or nothing) selects the default.
// A locale name ("de-de", "fr") selects that locale; an unknown name is refused. A locale id
// without a table of its own formats as the default locale does.
Value fnSetLocale(Context& ctx, Args a) {
  const int32_t previous = ctx.localeId;
  int32_t id = 0;
  if (!missing(a, 0) && a[0].isString()) {
    const auto named = locales::idOfName(a[0].asString());
    if (!named) raise(kErrInvalidCall);
    id = *named;
  } else {
    id = longArg(a, 0, 0);
  }
  if (id < 0) raise(kErrInvalidCall);
  if (id == 0) id = locales::kDefaultLocale;
  ctx.localeId = id;
  return Value::longValue(previous);
}

// LoadPicture(path): pictures have no use in the hosts here; an empty path gives Nothing, a
// missing file error 53 and any other file error 481 (invalid picture).
Value fnLoadPicture(Context&, Args a) {
  const std::string path = missing(a, 0) ? std::string() : a[0].toString();
  if (path.empty()) return Value::nothing();
  const auto resolved =
      vel::resolveCaseBlind(std::filesystem::current_path(), vel::fromStoredPath(vel::nameOnDisk(path)));
  if (!std::filesystem::exists(resolved)) raise(kErrFileNotFound);
  raise(kErrInvalidPicture);
}

// RegExp(): a new RegExp object; the interpreter calls it for "New RegExp".
Value fnRegExp(Context&, Args) {
  return Value::object(createStandardObject("RegExp"));
}

Value fnScriptEngine(Context&, Args) {
  return Value::string("VBScript");
}
Value fnMajor(Context&, Args) {
  return Value::longValue(5);
}
Value fnMinor(Context&, Args) {
  return Value::longValue(8);
}
Value fnBuild(Context&, Args) {
  return Value::longValue(16384);
}

}  // namespace

void addHostFunctions(Builtins& t) {
  t.add("CreateObject", 1, 2, fnCreateObject);
  t.add("GetObject", 0, 2, fnGetObject);
  t.add("MsgBox", 1, 5, plainArgs<fnMsgBox>);
  t.add("InputBox", 1, 7, plainArgs<fnInputBox>);
  t.add("GetLocale", 0, 0, fnGetLocale);
  t.add("SetLocale", 0, 1, fnSetLocale);
  t.add("LoadPicture", 0, 1, fnLoadPicture);
  t.add("RegExp", 0, 0, fnRegExp);
  t.add("ScriptEngine", 0, 0, fnScriptEngine);
  t.add("ScriptEngineMajorVersion", 0, 0, fnMajor);
  t.add("ScriptEngineMinorVersion", 0, 0, fnMinor);
  t.add("ScriptEngineBuildVersion", 0, 0, fnBuild);
}

}  // namespace script::lib
