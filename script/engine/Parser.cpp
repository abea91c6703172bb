// The parser: recursive descent over the token list, one function per grammar rule. Names are
// collected per procedure and resolved when the procedure (or its class) has been read whole.
#include "script/engine/Parser.h"

#include <functional>
#include <unordered_set>

#include "base/Text.h"
#include "script/ScriptError.h"
#include "script/engine/Lexer.h"

namespace script {

namespace {

// Depth limit counted by enter() and leave(): expression(), block(), argList() and nested Not,
// unary signs and signed exponents each add one level, and passing 200 fails with the out-of-stack
// error instead of recursing further.
constexpr int kMaxDepth = 200;  // nesting of expressions and blocks

// What the parser knows about the procedure it is reading.
struct ProcCtx {
  // The procedure whose names and slots are being collected; for top-level code it is the module's
  // TopLevel procedure, for snippets a frame.
  Procedure* proc = nullptr;
  // The class being read, so names can resolve to its members; null outside classes.
  ClassDef* cls = nullptr;
  bool global = false;            // names not declared here are globals (top level, snippets)
  bool inCall = false;            // Execute'd text of a running procedure
  // Pointers to NameRef fields inside tree nodes. The nodes are heap objects held through
  // unique_ptr, so the pointers stay valid while the owning pointers move between containers.
  std::vector<NameRef*> pending;  // names to resolve
  // Parallel to pending, same index: whether that name was used as a call.
  std::vector<bool> pendingIsCall;
  // Upper-case names used but not declared in a procedure, each with its own hidden local slot;
  // the -1 only lasts until resolve fills it in.
  std::unordered_map<std::string, int32_t> implicitSlots;
  // Hidden slots of the enclosing With blocks, innermost last, read by ".name" expressions.
  std::vector<int32_t> withSlots;
  // Counts of enclosing Do and For loops in this procedure, checked by Exit Do and Exit For.
  int doDepth = 0, forDepth = 0;
};

// The constructor tokenizes the whole text up front, and module() or snippet() then walks the
// tokens once. m_ctx points at the ProcCtx of the procedure being read: procedure() swaps in its
// own and restores the outer one. Names gathered in a context are resolved once that procedure, or
// for class procedures the whole class, has been read.
class Parser {
 public:
  Parser(std::string_view text, GlobalNames& globals, const Builtins& lib)
      : m_text(text), m_globals(globals), m_lib(lib), m_toks(tokenize(text)) {}

  std::unique_ptr<Module> module();
  std::unique_ptr<Snippet> snippet(bool expression, const Procedure* scope,
                                   const std::vector<std::string>& callNames);

 private:
  // ---- token helpers ----
  const Token& peek(size_t ahead = 0) const {
    // Clamped to the last token, which is End, so looking past the end gives End; tokenize always
    // yields at least a Newline and End, so size() - 1 is valid.
    size_t i = std::min(m_pos + ahead, m_toks.size() - 1);
    return m_toks[i];
  }
  bool at(Tok k) const { return peek().kind == k; }
  bool atKw(Kw k) const { return peek().kind == Tok::Word && peek().kw == k; }
  // Matches contextual words only: a word carrying a keyword does not match, and case is ignored.
  bool atWord(std::string_view w) const {
    return peek().kind == Tok::Word && peek().kw == Kw::None && vel::equalsNoCase(peek().text, w);
  }
  // Does not move past the final End, so error paths that keep reading stay in range. The
  // reference points into m_toks, which is not changed after construction.
  const Token& next() {
    const Token& t = peek();
    if (m_pos < m_toks.size() - 1) ++m_pos;
    return t;
  }
  bool accept(Tok k) {
    if (!at(k)) return false;
    next();
    return true;
  }
  bool acceptKw(Kw k) {
    if (!atKw(k)) return false;
    next();
    return true;
  }
  [[noreturn]] void fail(int number) { failAt(number, peek()); }
  // Errors carry the token's position and the full text of its line.
  [[noreturn]] void failAt(int number, const Token& t) {
    ScriptError e(number);
    e.setPosition(t.line, t.column);
    e.setText(lineText(t.line));
    throw e;
  }
  void expect(Tok k, int number) {
    if (!accept(k)) fail(number);
  }
  void expectKw(Kw k, int number) {
    if (!acceptKw(k)) fail(number);
  }
  bool atEos() const { return at(Tok::Newline) || at(Tok::End); }
  // True only for a ':' separator; a merged run that contains a line end has the text "\n".
  bool atColon() const { return at(Tok::Newline) && peek().text == ":"; }
  void skipNewlines() {
    while (at(Tok::Newline)) next();
  }
  void expectEos() {
    // Inside a one-line If, Else also ends a statement, as in "If a Then x = 1 Else x = 2".
    if (!atEos() && !(m_singleLine > 0 && atKw(Kw::Else))) fail(kErrExpectedEndOfStatement);
  }
  std::string lineText(int line) const;
  std::string identifier();
  void enter() {
    if (++m_depth > kMaxDepth) fail(kErrOutOfStack);
  }
  void leave() { --m_depth; }

  template <class T>
  std::unique_ptr<T> node(const Token& at) {
    auto n = std::make_unique<T>();
    n->line = at.line;
    n->column = at.column;
    return n;
  }

  // ---- names ----
  NameRef& track(NameRef& ref, bool isCall) {
    // Resolution waits so that a Dim later in the same procedure still makes earlier uses of the
    // name local.
    m_ctx->pending.push_back(&ref);
    m_ctx->pendingIsCall.push_back(isCall);
    return ref;
  }
  void resolveAll(ProcCtx& ctx);
  void resolve(ProcCtx& ctx, NameRef& ref, bool isCall);
  int32_t declareLocal(const std::string& name, const Token& at);
  // An unnamed local slot in the current procedure, used to hold a With object.
  int32_t hiddenSlot() { return m_ctx->proc->slotCount++; }

  // ---- statements ----
  void topLevelItems(Block& body);
  bool blockEnds() const;
  void block(Block& body);
  void statement(Block& body);
  void statementList(Block& body);  // the statements of one line (single-line If)
  void simpleStatement(Block& body);
  void dimStatement(Block& body, bool inClass, bool isPublic);
  void constStatement(Block& body);
  void redimStatement(Block& body);
  void eraseStatement(Block& body);
  void ifStatement(Block& body);
  void selectStatement(Block& body);
  void forStatement(Block& body);
  void doStatement(Block& body);
  void whileStatement(Block& body);
  void withStatement(Block& body);
  void exitStatement(Block& body);
  void onErrorStatement(Block& body);
  void optionStatement();
  void assignOrCall(Block& body, bool isSet, bool isCall);
  void procedure(bool isPublic, bool isDefault, ClassDef* cls);
  void classBlock();
  void classMember(ClassDef& cls);
  void endOf(Kw what, int number);

  // ---- expressions ----
  ExprPtr expression();
  ExprPtr impExpr();
  ExprPtr eqvExpr();
  ExprPtr xorExpr();
  ExprPtr orExpr();
  ExprPtr andExpr();
  ExprPtr notExpr();
  ExprPtr compareExpr();
  ExprPtr concatExpr();
  ExprPtr addExpr();
  ExprPtr modExpr();
  ExprPtr intDivExpr();
  ExprPtr mulExpr();
  ExprPtr unaryExpr();
  ExprPtr powExpr();
  ExprPtr primary();
  ExprPtr postfix(ExprPtr base, size_t stopAt, size_t& lastParen);
  ExprPtr postfix(ExprPtr base, size_t stopAt) {
    size_t ignored;
    return postfix(std::move(base), stopAt, ignored);
  }
  ExprPtr nameExpr(size_t stopAt);
  std::vector<ExprPtr> argList(Tok close);
  ExprPtr omittedArg();
  ExprPtr binary(Op op, ExprPtr l, ExprPtr r, const Token& at);
  ExprPtr intrinsic(Intrinsic which, const Token& at);

  std::string_view m_text;
  GlobalNames& m_globals;
  const Builtins& m_lib;
  std::vector<Token> m_toks;
  size_t m_pos = 0;
  int m_depth = 0;
  // Nesting of one-line If statement lists being read; above zero, Else ends a statement.
  int m_singleLine = 0;
  ProcCtx* m_ctx = nullptr;
  // Output: where procedures and classes go.
  std::vector<std::unique_ptr<Procedure>>* m_procs = nullptr;
  std::vector<std::unique_ptr<ClassDef>>* m_classes = nullptr;
  // Pairs of a name's interned global slot and the procedure defined under it; m_classDefs does
  // the same for classes.
  std::vector<std::pair<int32_t, Procedure*>>* m_procDefs = nullptr;
  std::vector<std::pair<int32_t, ClassDef*>>* m_classDefs = nullptr;
  // Upper-case names of the procedures and classes this text defines; a repeat fails as redefined.
  std::unordered_set<std::string> m_definedHere;
  // Filled only by top-level Dim in this parser, so a second top-level Dim of a name in the same
  // text fails.
  std::unordered_set<std::string> m_topDeclared;  // Dim names of the global level
  // Contexts of the current class's procedures, held until the class is complete.
  std::vector<ProcCtx> m_classPending;
  size_t m_lastParen = SIZE_MAX;  // token index of the last argument group read
  size_t m_pendingMark = 0;       // pending names before the current name-expression
  bool m_optionExplicit = false;
};

// Skips line - 1 '\n' characters and returns the text up to the next '\r' or '\n'; a line number
// beyond the text gives an empty string.
std::string Parser::lineText(int line) const {
  size_t pos = 0;
  for (int l = 1; l < line && pos != std::string_view::npos; ++l) {
    pos = m_text.find('\n', pos);
    if (pos != std::string_view::npos) ++pos;
  }
  if (pos == std::string_view::npos || pos > m_text.size()) return {};
  size_t end = m_text.find_first_of("\r\n", pos);
  return std::string(m_text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
}

// identifier: a word that is not a reserved keyword
std::string Parser::identifier() {
  // Bracketed words come from the lexer with Kw::None, so "[Dim]" passes here.
  if (!at(Tok::Word) || peek().kw != Kw::None) fail(kErrExpectedIdentifier);
  return next().text;
}

// ---- name resolution ----

int32_t Parser::declareLocal(const std::string& name, const Token& at) {
  // Names are stored upper-case, so Dim X after Dim x fails at the second one. Slots are handed
  // out in order: in Function f(a, b), a gets 0, b gets 1, and the result slot made afterwards
  // gets 2.
  std::string key = vel::toUpper(name);
  auto& names = m_ctx->proc->localNames;
  if (names.count(key)) failAt(kErrNameRedefined, at);
  int32_t slot = m_ctx->proc->slotCount++;
  names.emplace(std::move(key), slot);
  return slot;
}

// Tries, in order, a local, a member of the class, Err, a library constant and finally a global. A
// function's own name is its result slot except when used as a call: in Function f, "f = 1" writes
// the result while "f(n - 1)" goes on to find the procedure itself.
void Parser::resolve(ProcCtx& ctx, NameRef& ref, bool isCall) {
  std::string key = vel::toUpper(ref.name);
  const Procedure& p = *ctx.proc;
  auto it = p.localNames.find(key);
  bool ownResult = it != p.localNames.end() && it->second == p.resultSlot && isCall;
  if (it != p.localNames.end() && !ownResult) {
    ref.kind = NameKind::Local;
    ref.slot = it->second;
    return;
  }
  if (ctx.cls) {
    int32_t m = ctx.cls->find(key);
    if (m >= 0) {
      ref.kind = NameKind::MeMember;
      ref.slot = m;
      return;
    }
  }
  if (key == "ERR") {
    ref.kind = NameKind::Err;
    return;
  }
  if (const Value* c = m_lib.constant(key)) {
    ref.kind = NameKind::Constant;
    ref.constant = *c;
    return;
  }
  // Every remaining name is interned as a global. In a procedure or call-scope snippet, a name not
  // used as a call also gets an implicit local slot shared by all its uses: two reads of
  // undeclared x in one Sub get the same slot, numbered after those already taken.
  ref.kind = NameKind::Global;
  ref.slot = m_globals.intern(ref.name);
  if (!ctx.global && !isCall) {
    auto [slot, fresh] = ctx.implicitSlots.emplace(key, -1);
    if (fresh) slot->second = ctx.proc->slotCount++;
    ref.implicitSlot = slot->second;
  }
}

void Parser::resolveAll(ProcCtx& ctx) {
  // Resolves in the order names were tracked, so implicit slots are numbered by first use.
  for (size_t i = 0; i < ctx.pending.size(); ++i) resolve(ctx, *ctx.pending[i], ctx.pendingIsCall[i]);
  ctx.pending.clear();
  ctx.pendingIsCall.clear();
  // Outside the global level the implicit map is stored on the procedure, where later call-scope
  // snippets pick it up as their starting set.
  if (!ctx.global) ctx.proc->implicitNames = ctx.implicitSlots;
}

// ---- module level ----

// module: { statement | procedure | class | Option Explicit }
std::unique_ptr<Module> Parser::module() {
  // The top-level code is a TopLevel procedure read with global set, so undeclared names there are
  // plain globals without implicit slots. The output pointers are aimed at the module so
  // procedures and classes defined anywhere in the text land in it.
  auto mod = std::make_unique<Module>();
  mod->topLevel.kind = ProcKind::TopLevel;
  ProcCtx ctx;
  ctx.proc = &mod->topLevel;
  ctx.global = true;
  m_ctx = &ctx;
  m_procs = &mod->procedures;
  m_classes = &mod->classes;
  m_procDefs = &mod->procDefs;
  m_classDefs = &mod->classDefs;
  topLevelItems(mod->topLevel.body);
  resolveAll(ctx);
  mod->optionExplicit = m_optionExplicit;
  return mod;
}

std::unique_ptr<Snippet> Parser::snippet(bool expression, const Procedure* scope,
                                         const std::vector<std::string>& callNames) {
  auto snip = std::make_unique<Snippet>();
  Procedure frame;  // the scope's names, with room for hidden slots after its own
  frame.kind = ProcKind::TopLevel;
  // Only a scope that is a real procedure makes the text part of a running call; a TopLevel scope
  // or no scope means the global level.
  const bool inCall = scope && scope->kind != ProcKind::TopLevel;
  if (scope) {
    // Copying the scope's names and slot count numbers every slot the snippet adds after the
    // scope's own.
    frame.localNames = scope->localNames;
    frame.slotCount = scope->slotCount;
    frame.resultSlot = scope->resultSlot;
  }
  ProcCtx ctx;
  ctx.proc = &frame;
  ctx.cls = scope ? scope->owner : nullptr;
  // In a procedure, names the text makes are the call's locals; at the global level, globals.
  ctx.global = !inCall;
  ctx.inCall = inCall;
  if (inCall) {
    ctx.implicitSlots = scope->implicitNames;
    // Names the running call has already created become locals after the scope's slots; a name
    // already present keeps its slot, since emplace does not overwrite.
    for (const std::string& name : callNames) frame.localNames.emplace(name, frame.slotCount++);
  }
  m_ctx = &ctx;
  m_procs = &snip->procedures;
  m_classes = &snip->classes;
  m_procDefs = &snip->procDefs;
  m_classDefs = &snip->classDefs;
  skipNewlines();
  // In expression mode the whole text must be one expression, with only statement ends after it.
  if (expression) {
    snip->expression = this->expression();
    skipNewlines();
    if (!at(Tok::End)) fail(kErrExpectedEndOfStatement);
  } else {
    topLevelItems(snip->body);
  }
  resolveAll(ctx);
  // Slots the snippet needs beyond the scope: a scope of 3 slots that gains a With slot and one
  // implicit name ends at 5, giving 2.
  snip->extraSlots = frame.slotCount - (scope ? scope->slotCount : 0);
  // In a call, new declared names are reported with true and new implicit names with false, each
  // with its slot.
  if (inCall) {
    for (const auto& [name, slot] : frame.localNames)
      if (slot >= scope->slotCount) snip->callLocals.push_back({name, slot, true});
    for (const auto& [name, slot] : ctx.implicitSlots)
      if (slot >= scope->slotCount) snip->callLocals.push_back({name, slot, false});
  }
  return snip;
}

// Reads top-level items until End. Public or Private is looked at ahead: followed by an optional
// Default and then Sub or Function it starts a procedure, otherwise m_pos is rewound and
// statement() reads it again as a declaration. Default is refused outside a class.
void Parser::topLevelItems(Block& body) {
  while (true) {
    skipNewlines();
    if (at(Tok::End)) return;
    const Token& t = peek();
    bool isPublic = true, isDefault = false, scoped = false;
    if (t.kw == Kw::Public || t.kw == Kw::Private) {
      size_t save = m_pos;
      isPublic = next().kw == Kw::Public;
      if (atWord("Default")) {
        next();
        isDefault = true;
      }
      if (atKw(Kw::Sub) || atKw(Kw::Function)) {
        if (isDefault) fail(kErrMustBeInClass);
        procedure(isPublic, false, nullptr);
        continue;
      }
      m_pos = save;
      scoped = true;
    }
    if (!scoped && (atKw(Kw::Sub) || atKw(Kw::Function))) {
      procedure(true, false, nullptr);
      continue;
    }
    if (atKw(Kw::Class)) {
      classBlock();
      continue;
    }
    // Property procedures exist only inside classes.
    if (atKw(Kw::Property)) fail(kErrMustBeInClass);
    if (atKw(Kw::Option)) {
      optionStatement();
      continue;
    }
    statement(body);
  }
}

// Option Explicit
void Parser::optionStatement() {
  // Consumes Option; only "Option Explicit" is accepted. At top level it may stand between any
  // statements, while inside a block statement() rejects it.
  next();
  if (!atWord("Explicit")) fail(kErrExpectedIdentifier);
  next();
  m_optionExplicit = true;
  expectEos();
}

// procedure: (Sub | Function) name [ "(" [ByVal|ByRef] param {"," ...} ")" ] block End (Sub|Function)
//          | Property (Get|Let|Set) name [params] block End Property
void Parser::procedure(bool isPublic, bool isDefault, ClassDef* cls) {
  // start is Sub, Function or Property; for Property the next word must be Get, Let or Set.
  const Token& start = next();
  auto proc = std::make_unique<Procedure>();
  Kw endKw = start.kw;
  if (start.kw == Kw::Sub) {
    proc->kind = ProcKind::Sub;
  } else if (start.kw == Kw::Function) {
    proc->kind = ProcKind::Function;
  } else {
    if (atWord("Get"))
      proc->kind = ProcKind::PropertyGet;
    else if (atWord("Let"))
      proc->kind = ProcKind::PropertyLet;
    else if (atKw(Kw::Set))
      proc->kind = ProcKind::PropertySet;
    else
      fail(kErrExpectedLetSetGet);
    next();
  }
  // Default is allowed on a Sub, Function or Property Get, and fails on Let or Set.
  if (isDefault && proc->kind != ProcKind::PropertyGet && proc->kind != ProcKind::Function &&
      proc->kind != ProcKind::Sub)
    failAt(kErrDefaultOnlyOnGet, start);
  proc->name = identifier();
  proc->line = start.line;
  proc->isPublic = isPublic;
  proc->isDefault = isDefault;
  proc->owner = cls;
  ProcCtx ctx;
  ctx.proc = proc.get();
  ctx.cls = cls;
  ProcCtx* outer = m_ctx;
  m_ctx = &ctx;
  if (accept(Tok::LParen)) {
    if (!at(Tok::RParen)) {
      do {
        // Parameters are ByRef unless ByVal is written.
        bool byRef = true;
        if (acceptKw(Kw::ByVal))
          byRef = false;
        else
          acceptKw(Kw::ByRef);
        const Token& pt = peek();
        std::string pname = identifier();
        // A "()" after a parameter name is accepted and otherwise ignored.
        if (accept(Tok::LParen)) expect(Tok::RParen, kErrExpectedRParen);
        // Parameters are declared in order, so they take slots 0, 1 and so on; byRef gets one
        // entry per parameter.
        declareLocal(pname, pt);
        proc->byRef.push_back(byRef);
      } while (accept(Tok::Comma));
    }
    expect(Tok::RParen, kErrExpectedRParen);
  }
  // Let and Set need at least one parameter to receive the assigned value.
  if ((proc->kind == ProcKind::PropertyLet || proc->kind == ProcKind::PropertySet) && proc->byRef.empty())
    failAt(kErrPropertyNeedsArg, start);
  if (proc->kind == ProcKind::Function || proc->kind == ProcKind::PropertyGet) {
    // The result slot comes after the parameters and is registered under the procedure's own name,
    // so assigning to that name sets the return value.
    proc->resultSlot = proc->slotCount++;
    proc->localNames.emplace(vel::toUpper(proc->name), proc->resultSlot);
  }
  expectEos();
  block(proc->body);
  if (endKw == Kw::Property)
    endOf(Kw::Property, kErrExpectedProperty);
  else
    endOf(endKw, endKw == Kw::Sub ? kErrExpectedSub : kErrExpectedFunction);
  // The outer context comes back first; resolveAll below is handed ctx directly.
  m_ctx = outer;
  Procedure* raw = proc.get();
  // Class procedures wait for the class to finish so members declared later are found. proc has
  // moved into the class, but the object it owns keeps its address, so ctx.proc and the pending
  // pointers still hold.
  if (cls) {
    cls->procedures.push_back(std::move(proc));
    // Names are resolved when the class is complete.
    m_classPending.push_back(std::move(ctx));
    return;
  }
  resolveAll(ctx);
  std::string key = vel::toUpper(raw->name);
  // Procedures and classes share this check, so a Sub and a Class of the same name in one text
  // fail.
  if (!m_definedHere.insert(key).second) failAt(kErrNameRedefined, start);
  m_procDefs->emplace_back(m_globals.intern(raw->name), raw);
  m_procs->push_back(std::move(proc));
}

void Parser::endOf(Kw what, int number) {
  if (!acceptKw(Kw::End)) fail(kErrExpectedEnd);
  if (!acceptKw(what)) fail(number);
  expectEos();
}

// class: Class name { member } End Class
void Parser::classBlock() {
  // Collects the class's members, then folds its procedures into them and resolves their names
  // with every member known.
  const Token& start = next();
  auto cls = std::make_unique<ClassDef>();
  cls->name = identifier();
  expectEos();
  // Leftover contexts from an earlier class must not be resolved against this one.
  m_classPending.clear();
  while (true) {
    skipNewlines();
    if (atKw(Kw::End)) break;
    // Text ending inside the class reports a missing End.
    if (at(Tok::End)) fail(kErrExpectedEnd);
    classMember(*cls);
  }
  endOf(Kw::Class, kErrExpectedClass);
  // Property procedures of one name share one member.
  for (auto& proc : cls->procedures) {
    std::string key = vel::toUpper(proc->name);
    int32_t m = cls->find(key);
    bool isProp = proc->kind == ProcKind::PropertyGet || proc->kind == ProcKind::PropertyLet ||
                  proc->kind == ProcKind::PropertySet;
    if (m >= 0 && (!isProp || cls->members[static_cast<size_t>(m)].kind != ClassMember::Kind::Property))
      failAt(kErrNameRedefined, start);
    if (m < 0) {
      ClassMember mem;
      mem.name = proc->name;
      mem.kind = isProp ? ClassMember::Kind::Property : ClassMember::Kind::Method;
      mem.isPublic = proc->isPublic;
      m = static_cast<int32_t>(cls->members.size());
      cls->members.push_back(mem);
      cls->index.emplace(key, m);
    }
    ClassMember& mem = cls->members[static_cast<size_t>(m)];
    // The member is public if any of its procedures is.
    if (proc->isPublic) mem.isPublic = true;
    switch (proc->kind) {
      case ProcKind::PropertyGet:
        mem.get = proc.get();
        break;
      case ProcKind::PropertyLet:
        mem.let = proc.get();
        break;
      case ProcKind::PropertySet:
        mem.set = proc.get();
        break;
      default:
        mem.method = proc.get();
        break;
    }
    // Only one member may be default; a Default on a second member fails at the class's start.
    if (proc->isDefault) {
      if (cls->defaultMember >= 0 && cls->defaultMember != m) failAt(kErrMultipleDefault, start);
      cls->defaultMember = m;
    }
    // Matched by upper-case name whatever the procedure kind; these hooks must take no parameters.
    if (key == "CLASS_INITIALIZE" || key == "CLASS_TERMINATE") {
      if (!proc->byRef.empty()) failAt(kErrInitTermArgs, start);
      (key == "CLASS_INITIALIZE" ? cls->initialize : cls->terminate) = proc.get();
    }
  }
  // Each deferred context now sees the finished member table.
  for (ProcCtx& ctx : m_classPending) {
    ctx.cls = cls.get();
    resolveAll(ctx);
  }
  m_classPending.clear();
  std::string key = vel::toUpper(cls->name);
  if (!m_definedHere.insert(key).second) failAt(kErrNameRedefined, start);
  m_classDefs->emplace_back(m_globals.intern(cls->name), cls.get());
  m_classes->push_back(std::move(cls));
}

// member: [Public [Default] | Private] (Sub | Function | Property ...) | (Dim | Public | Private) fields
void Parser::classMember(ClassDef& cls) {
  // Reads one member: a procedure with optional Public or Private and Default, or a field list
  // after Dim, Public, Private or "Public Dim". Private Default fails, and Default before a field
  // fails.
  bool isPublic = true, isDefault = false, scoped = false;
  if (atKw(Kw::Public) || atKw(Kw::Private)) {
    isPublic = next().kw == Kw::Public;
    scoped = true;
    if (atWord("Default")) {
      if (!isPublic) fail(kErrDefaultNeedsPublic);
      next();
      isDefault = true;
    }
  }
  if (atKw(Kw::Sub) || atKw(Kw::Function) || atKw(Kw::Property)) {
    procedure(isPublic, isDefault, &cls);
    return;
  }
  if (isDefault) fail(kErrDefaultOnlyOnMember);
  if (!scoped && !acceptKw(Kw::Dim)) fail(kErrExpectedStatement);
  if (scoped) acceptKw(Kw::Dim);
  // Fields: name [ "(" bounds ")" ] { "," ... }
  do {
    const Token& t = peek();
    ClassMember mem;
    mem.name = identifier();
    mem.isPublic = isPublic;
    if (accept(Tok::LParen)) {
      mem.isArray = true;
      if (!at(Tok::RParen)) {
        do {
          // Field bounds must be integer literals, not expressions; "Dim a()" gives an array with
          // no bounds.
          if (!at(Tok::Integer)) fail(kErrExpectedInteger);
          mem.arrayBounds.push_back(next().literal.asInt());
        } while (accept(Tok::Comma));
      }
      expect(Tok::RParen, kErrExpectedRParen);
    }
    std::string key = vel::toUpper(mem.name);
    // While the class is read the index holds only fields; clashes with procedures are caught in
    // classBlock.
    if (cls.index.count(key)) failAt(kErrNameRedefined, t);
    // Fields get consecutive field numbers, separate from their member index.
    mem.field = cls.fieldCount++;
    cls.index.emplace(key, static_cast<int32_t>(cls.members.size()));
    cls.members.push_back(std::move(mem));
  } while (accept(Tok::Comma));
  expectEos();
}

// ---- blocks and statements ----

bool Parser::blockEnds() const {
  // End of text counts as a block end so the enclosing construct reports its missing closing word.
  // The listed words end any block; the caller checks that the one found is its own.
  if (at(Tok::End)) return true;
  if (!at(Tok::Word)) return false;
  switch (peek().kw) {
    case Kw::End:
    case Kw::Else:
    case Kw::ElseIf:
    case Kw::Loop:
    case Kw::Next:
    case Kw::Wend:
    case Kw::Case:
      return true;
    default:
      return false;
  }
}

// block: { statement NEWLINE } up to a closing keyword
void Parser::block(Block& body) {
  enter();
  while (true) {
    skipNewlines();
    if (blockEnds()) break;
    // Procedures, classes and Property blocks cannot appear inside a block.
    if (atKw(Kw::Sub) || atKw(Kw::Function) || atKw(Kw::Class) || atKw(Kw::Property)) fail(kErrSyntax);
    statement(body);
  }
  leave();
}

// statement: one of the statement forms; leaves the statement end for the caller
void Parser::statement(Block& body) {
  const Token& t = peek();
  if (t.kind == Tok::Word) {
    switch (t.kw) {
      case Kw::Dim:
        next();
        dimStatement(body, false, true);
        break;
      case Kw::Public:
      case Kw::Private:
        next();
        // Public and Private statements are allowed only at the global top level, not inside
        // procedures or call-scope snippets.
        if (!m_ctx->global || m_ctx->proc->kind != ProcKind::TopLevel) fail(kErrSyntax);
        if (atKw(Kw::Const)) {
          constStatement(body);
          break;
        }
        dimStatement(body, false, true);
        break;
      case Kw::Const:
        constStatement(body);
        break;
      case Kw::ReDim:
        redimStatement(body);
        break;
      case Kw::Erase:
        eraseStatement(body);
        break;
      case Kw::If:
        ifStatement(body);
        // ifStatement checks its own statement end, since its one-line form may stop at Else.
        return;
      case Kw::Select:
        selectStatement(body);
        break;
      case Kw::For:
        forStatement(body);
        break;
      case Kw::Do:
        doStatement(body);
        break;
      case Kw::While:
        whileStatement(body);
        break;
      case Kw::With:
        withStatement(body);
        break;
      case Kw::Exit:
        exitStatement(body);
        break;
      case Kw::On:
        onErrorStatement(body);
        break;
      case Kw::Stop:
        // Stop is consumed and produces no node.
        next();
        break;
      case Kw::Set:
        next();
        assignOrCall(body, true, false);
        break;
      case Kw::Call:
        next();
        assignOrCall(body, false, true);
        break;
      case Kw::Option:
        // fail does not return, so these cases do not fall through.
        fail(kErrMustBeFirstStatement);
      case Kw::Next:
        fail(kErrUnexpectedNext);
      case Kw::Loop:
        fail(kErrLoopWithoutDo);
      case Kw::None:
      case Kw::Me:
        // Plain names and Me start an assignment or a call.
        assignOrCall(body, false, false);
        break;
      default:
        fail(kErrExpectedStatement);
    }
  } else if (t.kind == Tok::Dot) {
    assignOrCall(body, false, false);
  } else {
    fail(kErrExpectedStatement);
  }
  expectEos();
}

// Statements of a single-line If: statement { ":" statement } up to Else or the line end.
void Parser::statementList(Block& body) {
  // m_singleLine lets Else end each statement of the list. ':' separators are skipped and a real
  // line end ends the list: "If a Then x = 1: y = 2 Else z = 3" puts two statements in the first
  // list.
  ++m_singleLine;
  while (true) {
    if (atKw(Kw::Else) || (at(Tok::Newline) && !atColon()) || at(Tok::End)) break;
    if (atColon()) {
      next();
      continue;
    }
    if (atKw(Kw::End) && peek(1).kw == Kw::If) {  // tolerated "End If" closing a one-line If
      break;
    }
    statement(body);
  }
  --m_singleLine;
}

// dim: name [ "(" [bounds] ")" ] { "," name ... }
void Parser::dimStatement(Block& body, bool, bool) {
  // The two flags are not read. Each name is placed one of four ways: in call-scope code an
  // existing name is reused; in a procedure it becomes a new local; at top level a name already in
  // the frame's locals is reused; otherwise a DeclareStmt for the global is emitted.
  do {
    const Token& t = peek();
    std::string name = identifier();
    std::vector<ExprPtr> bounds;
    bool isArray = false;
    if (accept(Tok::LParen)) {
      isArray = true;
      if (!at(Tok::RParen)) {
        do bounds.push_back(expression());
        while (accept(Tok::Comma));
      }
      expect(Tok::RParen, kErrExpectedRParen);
    }
    bool topLevel = m_ctx->proc->kind == ProcKind::TopLevel && m_ctx->global;
    if (m_ctx->inCall && m_ctx->proc->localNames.count(vel::toUpper(name))) {
      // A Dim in Execute'd code naming a variable the call has already: that variable.
    } else if (!topLevel) {
      declareLocal(name, t);
    } else if (m_ctx->proc->localNames.count(vel::toUpper(name))) {
      // A Dim in Execute'd code naming a local of the running procedure: that local.
    } else {
      if (!m_topDeclared.insert(vel::toUpper(name)).second) failAt(kErrNameRedefined, t);
      auto decl = node<DeclareStmt>(t);
      decl->global = m_globals.intern(name);
      body.push_back(std::move(decl));
    }
    // Only written bounds produce a DimArrayStmt, and they are kept as expressions.
    if (isArray && !bounds.empty()) {
      auto dim = node<DimArrayStmt>(t);
      auto target = node<NameExpr>(t);
      target->ref.name = name;
      track(target->ref, false);
      dim->target = std::move(target);
      dim->bounds = std::move(bounds);
      body.push_back(std::move(dim));
    } else if (isArray) {
      // Dim a(): a dynamic array, Empty until ReDim.
    }
  } while (accept(Tok::Comma));
}

// const: Const name "=" expression { "," name "=" expression }
void Parser::constStatement(Block& body) {
  // A Public or Private Const arrives with Const still unread, so it is consumed here. Each
  // constant becomes a ConstStmt assigning its value to the name; only inside procedures is the
  // name also declared as a local.
  expectKw(Kw::Const, kErrSyntax);
  do {
    const Token& t = peek();
    std::string name = identifier();
    expect(Tok::Eq, kErrExpectedEquals);
    auto st = node<ConstStmt>(t);
    st->value = expression();
    bool topLevel = m_ctx->proc->kind == ProcKind::TopLevel && m_ctx->global;
    if (!topLevel) declareLocal(name, t);
    auto target = node<NameExpr>(t);
    target->ref.name = name;
    track(target->ref, false);
    st->target = std::move(target);
    body.push_back(std::move(st));
  } while (accept(Tok::Comma));
}

// redim: ReDim [Preserve] name "(" bounds ")" { "," ... }
void Parser::redimStatement(Block& body) {
  const Token& start = next();
  auto st = node<ReDimStmt>(start);
  // Preserve is a contextual word and applies to every item of the statement.
  if (atWord("Preserve")) {
    next();
    st->preserve = true;
  }
  do {
    const Token& t = peek();
    std::string name = identifier();
    std::string key = vel::toUpper(name);
    bool inProc = !(m_ctx->proc->kind == ProcKind::TopLevel && m_ctx->global);
    if (inProc && !m_ctx->proc->localNames.count(key) && !(m_ctx->cls && m_ctx->cls->find(key) >= 0)) {
      // ReDim of a name not declared here declares it (unless a global of that name exists,
      // which the implicit-local rule below sorts out at run time).
    }
    ReDimStmt::Item item;
    auto target = node<NameExpr>(t);
    target->ref.name = name;
    track(target->ref, false);
    item.target = std::move(target);
    // Each item needs a parenthesised, non-empty bounds list, as in "ReDim a(n), b(2, 3)".
    expect(Tok::LParen, kErrExpectedLParen);
    do item.bounds.push_back(expression());
    while (accept(Tok::Comma));
    expect(Tok::RParen, kErrExpectedRParen);
    st->items.push_back(std::move(item));
  } while (accept(Tok::Comma));
  body.push_back(std::move(st));
}

// erase: Erase name
void Parser::eraseStatement(Block& body) {
  // Erase takes a single plain name.
  const Token& start = next();
  auto st = node<EraseStmt>(start);
  const Token& t = peek();
  auto target = node<NameExpr>(t);
  target->ref.name = identifier();
  track(target->ref, false);
  st->target = std::move(target);
  body.push_back(std::move(st));
}

// if: If expr Then NEWLINE block { ElseIf expr Then block } [ Else block ] End If
//   | If expr Then statements [ Else statements ]        (one line)
void Parser::ifStatement(Block& body) {
  const Token& start = next();
  auto st = node<IfStmt>(start);
  IfStmt::Arm arm;
  arm.cond = expression();
  expectKw(Kw::Then, kErrExpectedThen);
  // A real line end after Then selects the block form; anything else, ':' included, selects the
  // one-line form.
  if (!at(Tok::Newline) || atColon()) {
    // One-line form.
    statementList(arm.body);
    st->arms.push_back(std::move(arm));
    if (acceptKw(Kw::Else)) statementList(st->elseBody);
    // An "End If" on the same line as a one-line If is consumed and ignored.
    if (atKw(Kw::End) && peek(1).kw == Kw::If) {
      next();
      next();
    }
    body.push_back(std::move(st));
    expectEos();
    return;
  }
  block(arm.body);
  st->arms.push_back(std::move(arm));
  while (atKw(Kw::ElseIf)) {
    next();
    IfStmt::Arm a;
    a.cond = expression();
    expectKw(Kw::Then, kErrExpectedThen);
    if (!at(Tok::Newline) || atColon()) {
      // Statements on the ElseIf line go first into the arm body, and the block read next
      // continues the same body.
      statementList(a.body);  // ElseIf c Then statement on the same line
    }
    block(a.body);
    st->arms.push_back(std::move(a));
  }
  if (acceptKw(Kw::Else)) block(st->elseBody);
  // endOf also checks the statement end.
  endOf(Kw::If, kErrExpectedIf);
  body.push_back(std::move(st));
}

// select: Select Case expr NEWLINE { Case exprlist NEWLINE block } [ Case Else block ] End Select
void Parser::selectStatement(Block& body) {
  // Case Else ends the loop, so Case lines after it are not read as cases. Each other Case takes a
  // comma list of expressions.
  const Token& start = next();
  expectKw(Kw::Case, kErrExpectedCase);
  auto st = node<SelectStmt>(start);
  st->subject = expression();
  expectEos();
  skipNewlines();
  while (acceptKw(Kw::Case)) {
    if (acceptKw(Kw::Else)) {
      st->hasElse = true;
      if (atColon()) next();
      block(st->elseBody);
      break;
    }
    SelectStmt::Case c;
    do c.values.push_back(expression());
    while (accept(Tok::Comma));
    if (!atEos()) fail(kErrExpectedEndOfStatement);
    block(c.body);
    st->cases.push_back(std::move(c));
  }
  skipNewlines();
  endOf(Kw::Select, kErrExpectedSelect);
  body.push_back(std::move(st));
}

// for: For name "=" expr To expr [Step expr] block Next
//    | For Each name In expr block Next
void Parser::forStatement(Block& body) {
  // The loop variable is tracked as an ordinary name and resolves like any other; forDepth covers
  // the body for Exit For. Step is a contextual word.
  const Token& start = next();
  bool each = acceptKw(Kw::Each);
  const Token& vt = peek();
  auto var = node<NameExpr>(vt);
  var->ref.name = identifier();
  track(var->ref, false);
  ++m_ctx->forDepth;
  if (each) {
    auto st = node<ForEachStmt>(start);
    st->var = std::move(var);
    expectKw(Kw::In, kErrExpectedIn);
    st->collection = expression();
    expectEos();
    block(st->body);
    if (!acceptKw(Kw::Next)) fail(kErrExpectedNext);
    // A name after Next is skipped without checking that it matches the loop variable.
    if (at(Tok::Word) && peek().kw == Kw::None) next();  // Next name
    body.push_back(std::move(st));
  } else {
    auto st = node<ForStmt>(start);
    st->var = std::move(var);
    expect(Tok::Eq, kErrExpectedEquals);
    st->from = expression();
    expectKw(Kw::To, kErrExpectedTo);
    st->to = expression();
    if (atWord("Step")) {
      next();
      st->step = expression();
    }
    expectEos();
    block(st->body);
    if (!acceptKw(Kw::Next)) fail(kErrExpectedNext);
    if (at(Tok::Word) && peek().kw == Kw::None) next();
    body.push_back(std::move(st));
  }
  --m_ctx->forDepth;
}

// do: Do [(While|Until) expr] block Loop [(While|Until) expr]
void Parser::doStatement(Block& body) {
  // A condition may follow Do or Loop but not both: "Do While a ... Loop Until b" fails. doDepth
  // covers only the body, where Exit Do is valid.
  const Token& start = next();
  auto st = node<DoStmt>(start);
  if (atKw(Kw::While) || atKw(Kw::Until)) {
    st->doKind = next().kw == Kw::While ? DoKind::PreWhile : DoKind::PreUntil;
    st->cond = expression();
  }
  if (!atEos()) fail(kErrExpectedWhileUntilEos);
  ++m_ctx->doDepth;
  block(st->body);
  --m_ctx->doDepth;
  if (!acceptKw(Kw::Loop)) fail(kErrExpectedLoop);
  if (atKw(Kw::While) || atKw(Kw::Until)) {
    if (st->doKind != DoKind::Forever) fail(kErrExpectedEndOfStatement);
    st->doKind = next().kw == Kw::While ? DoKind::PostWhile : DoKind::PostUntil;
    st->cond = expression();
  }
  body.push_back(std::move(st));
}

// while: While expr block Wend
void Parser::whileStatement(Block& body) {
  // While ... Wend becomes a pre-tested DoStmt but does not raise doDepth, so Exit Do inside it
  // fails unless a Do encloses it.
  const Token& start = next();
  auto st = node<DoStmt>(start);
  st->doKind = DoKind::PreWhile;
  st->cond = expression();
  expectEos();
  block(st->body);
  if (!acceptKw(Kw::Wend)) fail(kErrExpectedWend);
  body.push_back(std::move(st));
}

// with: With expr block End With
void Parser::withStatement(Block& body) {
  // The object is held in a hidden slot; ".name" in the body reads the innermost With's slot,
  // which is popped before End With.
  const Token& start = next();
  auto st = node<WithStmt>(start);
  st->object = expression();
  st->slot = hiddenSlot();
  expectEos();
  m_ctx->withSlots.push_back(st->slot);
  block(st->body);
  m_ctx->withSlots.pop_back();
  endOf(Kw::With, kErrExpectedWith);
  body.push_back(std::move(st));
}

// exit: Exit (Do | For | Sub | Function | Property)
void Parser::exitStatement(Block& body) {
  // Exit Sub, Function or Property must match the enclosing procedure kind, so all three fail at
  // top level. Exit Do and Exit For need an enclosing loop in the same procedure, since each
  // ProcCtx keeps its own depths.
  const Token& start = next();
  auto st = node<ExitStmt>(start);
  ProcKind pk = m_ctx->proc->kind;
  const Token& w = next();
  switch (w.kw) {
    case Kw::Do:
      if (m_ctx->doDepth == 0) failAt(kErrInvalidExit, w);
      st->exitKind = ExitKind::Do;
      break;
    case Kw::For:
      if (m_ctx->forDepth == 0) failAt(kErrInvalidExit, w);
      st->exitKind = ExitKind::For;
      break;
    case Kw::Sub:
      if (pk != ProcKind::Sub) failAt(kErrInvalidExit, w);
      st->exitKind = ExitKind::Sub;
      break;
    case Kw::Function:
      if (pk != ProcKind::Function) failAt(kErrInvalidExit, w);
      st->exitKind = ExitKind::Function;
      break;
    case Kw::Property:
      if (pk != ProcKind::PropertyGet && pk != ProcKind::PropertyLet && pk != ProcKind::PropertySet)
        failAt(kErrInvalidExit, w);
      st->exitKind = ExitKind::Property;
      break;
    default:
      failAt(kErrInvalidExit, w);
  }
  body.push_back(std::move(st));
}

// on error: On Error (Resume Next | GoTo 0)
void Parser::onErrorStatement(Block& body) {
  // Only "On Error Resume Next" and "On Error GoTo 0" are accepted; GoTo 0 gives a node with
  // resumeNext false.
  const Token& start = next();
  if (!atWord("Error")) fail(kErrSyntax);
  next();
  auto st = node<OnErrorStmt>(start);
  if (atWord("Resume")) {
    next();
    expectKw(Kw::Next, kErrSyntax);
    st->resumeNext = true;
  } else if (atWord("GoTo")) {
    next();
    if (!at(Tok::Integer) || peek().literal.asInt() != 0) fail(kErrSyntax);
    next();
  } else {
    fail(kErrSyntax);
  }
  body.push_back(std::move(st));
}

// assignment: [Set] target "=" expression
// call:       [Call] name [ "(" args ")" ] | name args
void Parser::assignOrCall(Block& body, bool isSet, bool isCall) {
  const Token& start = peek();
  // Kept so the name can be read a second time below.
  size_t begin = m_pos;
  ExprPtr target = nameExpr(SIZE_MAX);
  if (!isCall && accept(Tok::Eq)) {
    auto st = node<AssignStmt>(start);
    st->isSet = isSet;
    st->value = expression();
    // Intrinsics such as Eval(...) also come out of nameExpr, so "Eval(x) = 1" and other
    // non-assignable targets fail here.
    if (target->kind == EK::Literal || target->kind == EK::Unary || target->kind == EK::Binary ||
        target->kind == EK::New || target->kind == EK::Intrinsic)
      failAt(kErrSyntax, start);
    // s = s & x [& y ...]: grow the string in place.
    if (!isSet && target->kind == EK::Name) {
      // Walks the left spine of unparenthesised & operators and flags the statement when the
      // leftmost operand is the target name itself. "s = s & a & b" parses as ((s & a) & b) and
      // qualifies; "s = a & s", "s = (s & a) & b" and "s = s" do not.
      const Expr* left = st->value.get();
      while (left->kind == EK::Binary && static_cast<const BinaryExpr*>(left)->op == Op::Concat &&
             !left->parens)
        left = static_cast<const BinaryExpr*>(left)->left.get();
      if (left != st->value.get() && left->kind == EK::Name && !left->parens &&
          vel::equalsNoCase(static_cast<const NameExpr*>(left)->ref.name,
                            static_cast<NameExpr*>(target.get())->ref.name))
        st->appendInPlace = true;
    }
    st->target = std::move(target);
    body.push_back(std::move(st));
    return;
  }
  if (isSet) fail(kErrExpectedEquals);
  auto st = node<CallStmt>(start);
  // A statement end right after the name means any arguments were inside its parentheses.
  if (atEos() || (m_singleLine > 0 && atKw(Kw::Else))) {
    // name / name(args): a call with the arguments in its parentheses. Without Call, a single
    // argument in parentheses is an expression, so it goes by value.
    if (!isCall && target->kind == EK::Call) {
      auto* call = static_cast<CallExpr*>(target.get());
      // So "f (x)" passes x by value, while "Call f(x)" leaves the argument unmarked.
      if (call->args.size() == 1) call->args[0]->parens = true;
    } else if (!isCall && target->kind == EK::Member) {
      auto* mem = static_cast<MemberExpr*>(target.get());
      if (mem->args.size() == 1) mem->args[0]->parens = true;
    }
    st->call = std::move(target);
    body.push_back(std::move(st));
    return;
  }
  if (isCall) fail(kErrExpectedEndOfStatement);
  // name args: the arguments follow without parentheses. When the name was read with a
  // parenthesised group at its end, that group starts the first argument instead: read the
  // name again, up to that group.
  if (m_lastParen != SIZE_MAX && m_lastParen > begin && m_pendingMark <= m_ctx->pending.size()) {
    size_t stop = m_lastParen;
    m_ctx->pending.resize(m_pendingMark);
    m_ctx->pendingIsCall.resize(m_pendingMark);
    m_pos = begin;
    target = nameExpr(stop);
  }
  std::vector<ExprPtr> args;
  do {
    // A leading comma, as in "f , b", gives an omitted first argument.
    args.push_back(at(Tok::Comma) ? omittedArg() : expression());
  } while (accept(Tok::Comma));
  // A bare name becomes a CallExpr; its pending entry is pointed at the new ref and marked as a
  // call, because the NameExpr is destroyed when target goes out of scope.
  if (target->kind == EK::Name) {
    auto call = node<CallExpr>(start);
    auto* name = static_cast<NameExpr*>(target.get());
    call->ref.name = name->ref.name;
    // Re-track: the name is now a call.
    for (size_t i = 0; i < m_ctx->pending.size(); ++i) {
      if (m_ctx->pending[i] == &name->ref) {
        m_ctx->pending[i] = &call->ref;
        m_ctx->pendingIsCall[i] = true;
      }
    }
    call->args = std::move(args);
    st->call = std::move(call);
  } else if (target->kind == EK::Member) {
    auto* mem = static_cast<MemberExpr*>(target.get());
    // "o.m(1) 2" already has arguments, so the new ones apply to its result; "o.m 1, 2" takes them
    // as its own.
    if (mem->hasArgs) {
      auto apply = node<ApplyExpr>(start);
      apply->target = std::move(target);
      apply->args = std::move(args);
      st->call = std::move(apply);
    } else {
      mem->hasArgs = true;
      mem->args = std::move(args);
      st->call = std::move(target);
    }
  } else {
    auto apply = node<ApplyExpr>(start);
    apply->target = std::move(target);
    apply->args = std::move(args);
    st->call = std::move(apply);
  }
  body.push_back(std::move(st));
}

// ---- expressions ----

ExprPtr Parser::binary(Op op, ExprPtr l, ExprPtr r, const Token& at) {
  // The node takes the operator token's position.
  auto b = node<BinaryExpr>(at);
  b->op = op;
  b->left = std::move(l);
  b->right = std::move(r);
  return b;
}

// expression: imp
ExprPtr Parser::expression() {
  // Precedence, loosest first: Imp, Eqv, Xor, Or, And, Not, comparisons, &, + and -, Mod, \, * and
  // /, unary signs, ^. Each binary level loops, so operators associate left: "a - b - c" is (a -
  // b) - c.
  enter();
  ExprPtr e = impExpr();
  leave();
  return e;
}

// imp: eqv { Imp eqv }
ExprPtr Parser::impExpr() {
  ExprPtr l = eqvExpr();
  while (atKw(Kw::Imp)) {
    const Token& t = next();
    l = binary(Op::Imp, std::move(l), eqvExpr(), t);
  }
  return l;
}

// eqv: xor { Eqv xor }
ExprPtr Parser::eqvExpr() {
  ExprPtr l = xorExpr();
  while (atKw(Kw::Eqv)) {
    const Token& t = next();
    l = binary(Op::Eqv, std::move(l), xorExpr(), t);
  }
  return l;
}

// xor: or { Xor or }
ExprPtr Parser::xorExpr() {
  ExprPtr l = orExpr();
  while (atKw(Kw::Xor)) {
    const Token& t = next();
    l = binary(Op::Xor, std::move(l), orExpr(), t);
  }
  return l;
}

// or: and { Or and }
ExprPtr Parser::orExpr() {
  ExprPtr l = andExpr();
  while (atKw(Kw::Or)) {
    const Token& t = next();
    l = binary(Op::Or, std::move(l), andExpr(), t);
  }
  return l;
}

// and: not { And not }
ExprPtr Parser::andExpr() {
  ExprPtr l = notExpr();
  while (atKw(Kw::And)) {
    const Token& t = next();
    l = binary(Op::And, std::move(l), notExpr(), t);
  }
  return l;
}

// not: Not not | compare
ExprPtr Parser::notExpr() {
  // Not sits looser than comparisons: "Not a = b" is Not (a = b), and "Not Not a" nests.
  if (atKw(Kw::Not)) {
    const Token& t = next();
    enter();
    auto u = node<UnaryExpr>(t);
    u->op = Op::Not;
    u->operand = notExpr();
    leave();
    return u;
  }
  return compareExpr();
}

// compare: concat { ("=" | "<>" | "<" | ">" | "<=" | ">=" | Is) concat }
ExprPtr Parser::compareExpr() {
  // Comparisons chain left: "a < b < c" compares the result of a < b with c.
  ExprPtr l = concatExpr();
  while (true) {
    Op op;
    switch (peek().kind) {
      case Tok::Eq:
        op = Op::Eq;
        break;
      case Tok::Ne:
        op = Op::Ne;
        break;
      case Tok::Lt:
        op = Op::Lt;
        break;
      case Tok::Gt:
        op = Op::Gt;
        break;
      case Tok::Le:
        op = Op::Le;
        break;
      case Tok::Ge:
        op = Op::Ge;
        break;
      default:
        if (!atKw(Kw::Is)) return l;
        op = Op::Is;
    }
    const Token& t = next();
    l = binary(op, std::move(l), concatExpr(), t);
  }
}

// concat: add { "&" add }
ExprPtr Parser::concatExpr() {
  ExprPtr l = addExpr();
  while (at(Tok::Amp)) {
    const Token& t = next();
    l = binary(Op::Concat, std::move(l), addExpr(), t);
  }
  return l;
}

// add: mod { ("+" | "-") mod }
ExprPtr Parser::addExpr() {
  ExprPtr l = modExpr();
  while (at(Tok::Plus) || at(Tok::Minus)) {
    const Token& t = next();
    l = binary(t.kind == Tok::Plus ? Op::Add : Op::Sub, std::move(l), modExpr(), t);
  }
  return l;
}

// mod: intdiv { Mod intdiv }
ExprPtr Parser::modExpr() {
  ExprPtr l = intDivExpr();
  while (atKw(Kw::Mod)) {
    const Token& t = next();
    l = binary(Op::Mod, std::move(l), intDivExpr(), t);
  }
  return l;
}

// intdiv: mul { "\" mul }
ExprPtr Parser::intDivExpr() {
  ExprPtr l = mulExpr();
  while (at(Tok::Backslash)) {
    const Token& t = next();
    l = binary(Op::IntDiv, std::move(l), mulExpr(), t);
  }
  return l;
}

// mul: unary { ("*" | "/") unary }
ExprPtr Parser::mulExpr() {
  ExprPtr l = unaryExpr();
  while (at(Tok::Star) || at(Tok::Slash)) {
    const Token& t = next();
    l = binary(t.kind == Tok::Star ? Op::Mul : Op::Div, std::move(l), unaryExpr(), t);
  }
  return l;
}

// unary: ("-" | "+") unary | pow
ExprPtr Parser::unaryExpr() {
  // A sign binds looser than ^ but tighter than * and /: "-2 ^ 2" is -(2 ^ 2), which is -4. A
  // unary plus adds no node.
  if (at(Tok::Minus) || at(Tok::Plus)) {
    const Token& t = next();
    enter();
    ExprPtr operand = unaryExpr();
    leave();
    if (t.kind == Tok::Plus) return operand;
    auto u = node<UnaryExpr>(t);
    u->op = Op::Neg;
    u->operand = std::move(operand);
    return u;
  }
  return powExpr();
}

// pow: primary { "^" ( "-" pow-operand | primary ) }
ExprPtr Parser::powExpr() {
  // ^ associates left, so "2 ^ 3 ^ 2" is 64, and one sign may follow it directly: "2 ^ -1" is 2 ^
  // (-1). A second sign, as in "2 ^ --1", reaches primary() and fails.
  ExprPtr l = primary();
  while (at(Tok::Caret)) {
    const Token& t = next();
    ExprPtr r;
    if (at(Tok::Minus) || at(Tok::Plus)) {
      const Token& s = next();
      enter();
      ExprPtr operand = primary();
      leave();
      if (s.kind == Tok::Minus) {
        auto u = node<UnaryExpr>(s);
        u->op = Op::Neg;
        u->operand = std::move(operand);
        r = std::move(u);
      } else {
        r = std::move(operand);
      }
    } else {
      r = primary();
    }
    l = binary(Op::Pow, std::move(l), std::move(r), t);
  }
  return l;
}

// Eval, Execute, ExecuteGlobal and GetRef take exactly one argument, in parentheses or bare:
// "Execute s" works, while "Execute a, b" fails the count.
ExprPtr Parser::intrinsic(Intrinsic which, const Token& at) {
  auto e = node<IntrinsicExpr>(at);
  e->which = which;
  if (accept(Tok::LParen)) {
    e->args = argList(Tok::RParen);
  } else if (!atEos()) {
    do e->args.push_back(expression());
    while (accept(Tok::Comma));
  }
  if (e->args.size() != 1) failAt(kErrWrongArgCount, at);
  return e;
}

// primary: literal | "(" expression ")" | New name | name-expression
ExprPtr Parser::primary() {
  const Token& t = peek();
  switch (t.kind) {
    case Tok::Integer:
    case Tok::Number:
    case Tok::Date: {
      next();
      auto lit = node<LiteralExpr>(t);
      lit->value = t.literal;
      return lit;
    }
    case Tok::String: {
      next();
      auto lit = node<LiteralExpr>(t);
      lit->value = Value::string(t.text);
      lit->stringLiteral = true;
      return lit;
    }
    case Tok::LParen: {
      next();
      ExprPtr inner = expression();
      expect(Tok::RParen, kErrExpectedRParen);
      // Marked as parenthesised, which the append check and the by-value argument rule look at; a
      // postfix may follow, as in "(o).m".
      inner->parens = true;
      return postfix(std::move(inner), SIZE_MAX);
    }
    case Tok::Dot:
      // A leading '.' is a member of the current With object.
      return nameExpr(SIZE_MAX);
    case Tok::Word:
      break;
    default:
      fail(kErrExpectedExpression);
  }
  // Consumes the keyword token and wraps the given value.
  auto literal = [&](Value v) {
    next();
    auto lit = node<LiteralExpr>(t);
    lit->value = std::move(v);
    return lit;
  };
  switch (t.kw) {
    case Kw::True:
      return literal(Value::boolean(true));
    case Kw::False:
      return literal(Value::boolean(false));
    case Kw::Empty:
      return literal(Value());
    case Kw::Null:
      return literal(Value::null());
    case Kw::Nothing:
      return literal(Value::nothing());
    // The class name after New is bound to its global slot at once and not tracked, so locals and
    // members cannot stand in for it.
    case Kw::New: {
      next();
      auto n = node<NewExpr>(t);
      n->cls.name = identifier();
      n->cls.kind = NameKind::Global;
      n->cls.slot = m_globals.intern(n->cls.name);
      return n;
    }
    case Kw::Me:
    case Kw::None:
      return nameExpr(SIZE_MAX);
    default:
      fail(kErrExpectedExpression);
  }
}

// name-expression: (name | "." name | Me) { "(" args ")" | "." name }
// Reading stops before token index stopAt (the caller re-reads a trailing group as arguments).
ExprPtr Parser::nameExpr(size_t stopAt) {
  const Token& t = peek();
  // pendingMark and lastParen are published through m_pendingMark and m_lastParen for
  // assignOrCall's re-read; reads nested in arguments set them too, but this call writes them
  // last.
  size_t pendingMark = m_ctx->pending.size();
  size_t lastParen = SIZE_MAX;
  ExprPtr base;
  if (t.kind == Tok::Dot) {
    if (m_ctx->withSlots.empty()) fail(kErrSyntax);
    next();
    auto mem = node<MemberExpr>(t);
    mem->withSlot = m_ctx->withSlots.back();
    if (!at(Tok::Word)) fail(kErrExpectedIdentifier);
    mem->name = next().text;
    if (at(Tok::LParen) && m_pos != stopAt) {
      lastParen = m_pos;
      next();
      mem->hasArgs = true;
      mem->args = argList(Tok::RParen);
    }
    base = std::move(mem);
  } else if (t.kw == Kw::Me) {
    next();
    if (!m_ctx->cls) failAt(kErrInvalidMe, t);
    base = std::make_unique<Expr>(EK::Me);
    base->line = t.line;
    base->column = t.column;
  } else {
    std::string name = identifier();
    std::string key = vel::toUpper(name);
    bool local = m_ctx->proc->localNames.count(key) > 0;
    // These four names read as intrinsics unless a local of that name exists: in a Sub with "Dim
    // Eval", Eval is an ordinary variable.
    if (!local && (key == "EVAL" || key == "EXECUTE" || key == "EXECUTEGLOBAL" || key == "GETREF")) {
      Intrinsic which = key == "EVAL"            ? Intrinsic::Eval
                        : key == "EXECUTE"       ? Intrinsic::Execute
                        : key == "EXECUTEGLOBAL" ? Intrinsic::ExecuteGlobal
                                                 : Intrinsic::GetRef;
      ExprPtr e = intrinsic(which, t);
      // Intrinsics take no part in the re-read, so their group mark is cleared.
      m_lastParen = SIZE_MAX;
      m_pendingMark = pendingMark;
      return e;
    }
    // The '(' at stopAt is left for the caller to read as an argument.
    if (at(Tok::LParen) && m_pos != stopAt) {
      lastParen = m_pos;
      next();
      auto call = node<CallExpr>(t);
      call->ref.name = std::move(name);
      call->args = argList(Tok::RParen);
      track(call->ref, true);
      base = std::move(call);
    } else {
      auto n = node<NameExpr>(t);
      n->ref.name = std::move(name);
      track(n->ref, false);
      base = std::move(n);
    }
  }
  base = postfix(std::move(base), stopAt, lastParen);
  m_lastParen = lastParen;
  m_pendingMark = pendingMark;
  return base;
}

// Trailing member accesses and argument groups. lastParen: index of the final argument group
// when the expression ends with one, else SIZE_MAX.
ExprPtr Parser::postfix(ExprPtr base, size_t stopAt, size_t& lastParen) {
  while (true) {
    // A '.' with a blank before it does not continue the expression, so inside With "f .x" passes
    // .x to f. lastParen resets on each member access, so "a(1).b" does not end with a group.
    if (at(Tok::Dot) && !peek().spaceBefore) {
      const Token& t = next();
      if (!at(Tok::Word)) fail(kErrExpectedIdentifier);
      auto mem = node<MemberExpr>(t);
      mem->fromMe = base->kind == EK::Me;
      mem->object = std::move(base);
      mem->name = next().text;
      lastParen = SIZE_MAX;
      if (at(Tok::LParen) && m_pos != stopAt) {
        lastParen = m_pos;
        next();
        mem->hasArgs = true;
        mem->args = argList(Tok::RParen);
      }
      base = std::move(mem);
    } else if (at(Tok::LParen) && m_pos != stopAt && base->kind != EK::Me) {
      lastParen = m_pos;
      const Token& t = next();
      auto apply = node<ApplyExpr>(t);
      apply->target = std::move(base);
      apply->args = argList(Tok::RParen);
      base = std::move(apply);
    } else {
      return base;
    }
  }
}

// args: [ expression { "," expression } ] close
std::vector<ExprPtr> Parser::argList(Tok close) {
  // "()" gives no arguments; "f(a, , c)" gives three with the middle omitted, "f(a, )" ends with
  // an omitted one, and "f(, a)" starts with one.
  std::vector<ExprPtr> args;
  enter();
  if (!accept(close)) {
    do {
      // An empty slot (f(a, , c), f(a, )) is an omitted argument.
      const bool empty = at(Tok::Comma) || (at(close) && !args.empty());
      args.push_back(empty ? omittedArg() : expression());
    } while (accept(Tok::Comma));
    expect(close, kErrExpectedRParen);
  }
  leave();
  return args;
}

// An omitted argument: the "missing" value that optional parameters read as absent.
ExprPtr Parser::omittedArg() {
  // No token is consumed; the node takes the next token's position.
  auto lit = node<LiteralExpr>(peek());
  lit->value = Value::missing();
  return lit;
}

}  // namespace

// A fresh parser per text; globals is shared and gains every global name the text uses.
std::unique_ptr<Module> compileModule(std::string_view text, GlobalNames& globals, const Builtins& lib) {
  Parser p(text, globals, lib);
  return p.module();
}

// scope and callNames describe the running code the snippet joins; with no scope the text is read
// at the global level.
std::unique_ptr<Snippet> compileSnippet(std::string_view text, bool expression, GlobalNames& globals,
                                        const Builtins& lib, const Procedure* scope,
                                        const std::vector<std::string>& callNames) {
  Parser p(text, globals, lib);
  return p.snippet(expression, scope, callNames);
}

}  // namespace script
