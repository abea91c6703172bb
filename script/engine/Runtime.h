// The interpreter's state and evaluator: globals, frames, calls, statements and expressions.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/Builtins.h"
#include "script/Context.h"
#include "script/Object.h"
#include "script/ScriptError.h"
#include "script/engine/Ast.h"
#include "script/engine/Parser.h"

namespace script {

class ClassInstance;
class ErrObject;

// One global name: a variable, a procedure, a class, or nothing yet (then the built-in of that
// name, if any).
struct Global {
  enum class Kind : uint8_t { Undefined, Variable, Procedure, Class };
  std::string name;
  Kind kind = Kind::Undefined;
  Value value;
  const Procedure* proc = nullptr;
  const ClassDef* cls = nullptr;
  std::shared_ptr<const void> keep;  // the compiled text that owns proc / cls
  int32_t builtin = -1;
  bool hostObject = false;  // given by the host (AddObject): outlives the script's variables
};

// Variables that Execute'd code made in a running procedure: locals of that call from then on.
struct CallLocals {
  std::vector<std::pair<std::string, std::unique_ptr<Value>>> vars;  // upper-cased name, value
  Value& get(const std::string& name);
};

// A running procedure's slots. slots[i] points at the slot's value: the frame's own storage,
// or the caller's variable for a ByRef parameter.
struct Frame {
  Value** slots = nullptr;
  const Procedure* proc = nullptr;
  ClassInstance* me = nullptr;
  bool resumeNext = false;
  std::unique_ptr<CallLocals>* callLocals = nullptr;  // the call's own, made at first need
};

// Keeps arrays whose elements were handed out by reference locked and alive.
class RefHold {
 public:
  RefHold() = default;
  RefHold(const RefHold&) = delete;
  RefHold& operator=(const RefHold&) = delete;
  ~RefHold() {
    if (m_arrays) unlockAll();
  }
  void lock(Array* arr);

 private:
  void unlockAll();
  std::unique_ptr<std::vector<Ref<Array>>> m_arrays;  // made at the first lock: most calls lock none
};

// Values and slot pointers for a frame or an argument list: on the stack when few.
class SlotStore {
 public:
  explicit SlotStore(size_t n) : m_count(n) {
    if (n > kInline) {
      allocate();
    } else {
      m_values = reinterpret_cast<Value*>(m_inlineValues);
      m_slots = m_inlineSlots;
    }
    for (size_t i = 0; i < n; ++i) m_slots[i] = new (&m_values[i]) Value();
  }
  ~SlotStore() {
    for (size_t i = 0; i < m_count; ++i) m_values[i].~Value();
  }
  SlotStore(const SlotStore&) = delete;
  SlotStore& operator=(const SlotStore&) = delete;
  Value* values() { return m_values; }
  Value** slots() { return m_slots; }
  size_t size() const { return m_count; }

 private:
  void allocate();
  static constexpr size_t kInline = 8;
  size_t m_count;
  alignas(Value) unsigned char m_inlineValues[kInline * sizeof(Value)];
  Value* m_inlineSlots[kInline];
  std::unique_ptr<unsigned char[]> m_heap;
  Value* m_values;
  Value** m_slots;
};

// Arguments being built for a call on a member: the pointers handed to the callee and the
// temporaries for arguments that are values rather than variables. On the stack when few.
class ArgFrame {
 public:
  explicit ArgFrame(size_t n) : m_count(n) {
    if (n > kInline) {
      m_heap = std::make_unique<unsigned char[]>(n * (sizeof(Value) + sizeof(Value*)));
      m_temps = reinterpret_cast<Value*>(m_heap.get());
      m_refs = reinterpret_cast<Value**>(m_heap.get() + n * sizeof(Value));
    }
  }
  ~ArgFrame() {
    for (size_t i = 0; i < m_made; ++i) m_temps[i].~Value();
  }
  ArgFrame(const ArgFrame&) = delete;
  ArgFrame& operator=(const ArgFrame&) = delete;
  // Points argument i at a new temporary holding v.
  void setTemp(size_t i, Value v) { m_refs[i] = new (&m_temps[m_made++]) Value(std::move(v)); }
  void setRef(size_t i, Value* p) { m_refs[i] = p; }
  Args args() { return Args(m_refs, m_count); }
  RefHold hold;

 private:
  static constexpr size_t kInline = 4;
  size_t m_count;
  size_t m_made = 0;  // temporaries made so far
  alignas(Value) unsigned char m_inlineTemps[kInline * sizeof(Value)];
  Value* m_inlineRefs[kInline];
  Value* m_temps = reinterpret_cast<Value*>(m_inlineTemps);
  Value** m_refs = m_inlineRefs;
  std::unique_ptr<unsigned char[]> m_heap;
};

class Runtime : public Context, public GlobalNames {
 public:
  explicit Runtime(const Builtins& lib);
  ~Runtime() override;

  // ---- host level ----
  void addCode(std::string_view code);
  // Compiles code into the cache of compiled texts without defining or running anything.
  void compileAhead(std::string_view code);
  Value run(std::string_view name, Args args);
  void executeStatement(std::string_view code);
  Value evalText(std::string_view expression);
  void addObject(std::string_view name, Ref<Object> object);
  void setStepBudget(uint64_t statements) { m_stepBudget = statements; }
  void setTimeBudget(std::chrono::milliseconds limit) { m_timeBudget = limit; }

  int32_t intern(std::string_view name) override;
  Value callProcedure(std::string_view name, Args args) override;

  // ---- calls ----
  Value callProc(const Procedure& proc, Args args, ClassInstance* me);
  Value callDirect(const Procedure& proc, const std::vector<ExprPtr>& args, Frame& caller, ClassInstance* me);
  // A member of a script object; allowPrivate for Me.member inside the class.
  Value invokeClassMember(ClassInstance& obj, int32_t member, CallKind kind, Args args, bool allowPrivate);
  Value newInstance(const NameRef& cls);
  const std::shared_ptr<bool>& alive() const { return m_alive; }
  ErrObject& err() { return *m_err; }
  // Live script objects, so that closing the engine can break their reference cycles.
  void remember(ClassInstance* obj);
  void forget(ClassInstance* obj);

 private:
  friend class HostCall;

  friend Value evalNode(Runtime& rt, const Expr& e, Frame& f);
  friend Flow execNode(Runtime& rt, const Stmt& s, Frame& f);
  friend bool testNode(Runtime& rt, const Expr& e, Frame& f);

  // ---- statements (Exec.cpp) ----
  Flow execBlock(const Block& body, Frame& f);
  // A block of one statement runs without the block loop.
  [[gnu::always_inline]] Flow execBody(const Block& body, Frame& f) {
    if (body.size() != 1 || f.resumeNext) return execBlock(body, f);
    const Stmt& s = *body[0];
    try {
      countStep();
      return exec(s, f);
    } catch (...) {
      rethrowAt(s);
    }
  }
  [[noreturn]] static void rethrowAt(const Stmt& s);
  Flow execGuarded(const Stmt& s, Frame& f);
  [[gnu::always_inline]] Flow exec(const Stmt& s, Frame& f) { return s.execFn(*this, s, f); }
  void execAssign(const AssignStmt& s, Frame& f);
  void assignLocal(const AssignStmt& s, Frame& f);
  void execCall(const Expr& call, Frame& f);
  void execOnError(const OnErrorStmt& s, Frame& f);
  void execDeclare(const DeclareStmt& s);
  void execConst(const ConstStmt& c, Frame& f);
  static constexpr size_t kMaxAppendParts = 12;    // parts appended in place in one statement
  static constexpr size_t kDirectBuiltinArgs = 4;  // arguments of a built-in call handed over in place
  bool appendInPlace(const AssignStmt& s, Frame& f);
  bool appendDirect(const Expr* const* parts, size_t count, Value* target, Frame& f);
  Flow execIf(const IfStmt& s, Frame& f);
  Flow execSelect(const SelectStmt& s, Frame& f);
  Flow execFor(const ForStmt& s, Frame& f);
  Flow execForEach(const ForEachStmt& s, Frame& f);
  Flow execDo(const DoStmt& s, Frame& f);
  Flow execWith(const WithStmt& s, Frame& f);
  void execDimArray(const DimArrayStmt& s, Frame& f);
  void execReDim(const ReDimStmt& s, Frame& f);
  void execErase(const EraseStmt& s, Frame& f);
  void countStep() {
    if (--m_stepsUntilCheck <= 0) checkBudget();
  }
  void checkBudget();

  // ---- expressions (Eval.cpp) ----
  Value eval(const Expr& e, Frame& f) { return e.evalFn(*this, e, f); }
  bool evalCond(const Expr& e, Frame& f);
  bool test(const Expr& e, Frame& f) { return e.testFn(*this, e, f); }
  bool truthOf(const Value& v);
  Value evalName(const NameRef& ref, Frame& f);
  Value evalCall(const CallExpr& c, Frame& f, CallKind kind);
  Value evalMember(const MemberExpr& m, Frame& f, CallKind kind, Value* assigned = nullptr);
  Value evalApply(const ApplyExpr& a, Frame& f, CallKind kind);
  Value evalBinary(const BinaryExpr& b, Frame& f);
  Value evalUnary(const UnaryExpr& u, Frame& f);
  Value evalMe(Frame& f);
  // The value of a literal or a local variable, read in place; null for anything else.
  static const Value* directValue(const Expr& e, Frame& f) {
    if (e.kind == EK::Literal) return &static_cast<const LiteralExpr&>(e).value;
    if (e.kind == EK::Name) {
      const NameRef& r = static_cast<const NameExpr&>(e).ref;
      if (r.kind == NameKind::Local) return f.slots[r.slot];
    }
    return nullptr;
  }
  Value combine(Op op, const BinaryExpr& b, const Value& l, const Value& r);
  // item = item op right where the item is, unless it holds an object (false: nothing done).
  bool updateInPlace(const BinaryExpr& b, Value& item, const Value& right);
  bool compareAs(Op op, const BinaryExpr& b, const Value& l, const Value& r);
  Value binaryOf(const BinaryExpr& b, const Value& left, const Value& right);
  Value evalIntrinsic(const IntrinsicExpr& e, Frame& f);
  Value applyValue(const Value& target, const std::vector<ExprPtr>& args, Frame& f, CallKind kind);
  Value callBuiltin(int32_t slot, const std::vector<ExprPtr>& args, Frame& f);
  Value callBuiltinEvaluated(const Builtin& b, const std::vector<ExprPtr>& args, Frame& f);
  static size_t pointAtDirectTail(const std::vector<ExprPtr>& args, Frame& f, Value** refs);
  Value invokeObject(const Value& obj, MemberId id, CallKind kind, const std::vector<ExprPtr>& args, Frame& f,
                     Value* assigned);
  Value invokeClassMemberWith(ClassInstance& obj, int32_t member, CallKind kind,
                              const std::vector<ExprPtr>& args, Frame& f, Value* assigned);
  void fillArgs(const std::vector<ExprPtr>& args, Frame& f, ArgFrame& out);
  static bool pointAtLocals(const std::vector<ExprPtr>& args, Frame& f, Value** refs);
  // The variable a bare name stands for, read or written where it is: a local's slot, or a
  // global that is a variable now (not a procedure, a class, a built-in or a name never
  // assigned); null for anything else.
  [[gnu::always_inline]] static Value* variableOf(const NameRef& r, Frame& f) {
    if (r.kind == NameKind::Local) return f.slots[r.slot];
    if (r.kind == NameKind::Global && r.global && r.global->kind == Global::Kind::Variable)
      return &r.global->value;
    return nullptr;
  }
  // The variable a plain name passed by reference stands for (a local, or a global variable);
  // null for anything else.
  static Value* localRef(const Expr& e, Frame& f) {
    if (e.kind != EK::Name || e.parens) return nullptr;
    return variableOf(static_cast<const NameExpr&>(e).ref, f);
  }
  // The value of a literal, a local or a global variable, read in place; null for anything else.
  // Only where nothing can run between the read and the use: any code may change a global.
  static const Value* variableValue(const Expr& e, Frame& f) {
    if (e.kind == EK::Literal) return &static_cast<const LiteralExpr&>(e).value;
    if (e.kind == EK::Name) return variableOf(static_cast<const NameExpr&>(e).ref, f);
    return nullptr;
  }
  Value defaultValue(const Value& v);
  const Value& objectOf(const MemberExpr& m, Frame& f, Value& tmp);
  MemberId resolveMember(const MemberExpr& m, Object& obj);
  bool classMemberDirect(const MemberExpr& m, Object& o, Frame& f, Value& out);

  // References and assignment.
  Value* refName(const NameRef& ref, Frame& f, bool create);
  Value* declareName(const NameRef& ref, Frame& f);
  Value* refOf(const Expr& e, Frame& f, RefHold& hold);
  const Value& peek(const Expr& e, Frame& f, Value& tmp);
  // A subscript as a whole number; a whole-number local or literal is read in place.
  int32_t subscript(const Expr& e, Frame& f) {
    const Value* d = directValue(e, f);
    if (d && (d->type() == VarType::Integer || d->type() == VarType::Long)) return d->asInt();
    return subscriptOf(e, f);
  }
  int32_t subscriptOf(const Expr& e, Frame& f);
  // The element at one subscript; error 9 when the array has another rank or the subscript is
  // out of range.
  static Value& elementAt(Array& arr, int32_t index) {
    if (arr.rank() == 1 && index >= 0 && index <= arr.upper(0)) return arr.data()[static_cast<size_t>(index)];
    return arr.at(&index, 1);
  }
  void subscripts(const std::vector<ExprPtr>& args, Frame& f, int32_t* out);
  Value* elementOf(Value& arrayValue, const std::vector<ExprPtr>& args, Frame& f, RefHold* hold);
  void assign(const Expr& target, Value v, bool isSet, Frame& f);
  void letInto(Value& target, Value v);
  // a(i) = v with a holding an array: the subscript worked out and the element stored in place.
  void storeElement(Value& var, const Expr& at, Value v, Frame& f);
  [[noreturn]] void undefinedName(const NameRef& ref);

  Value runFrame(const Procedure& proc, SlotStore& storage, ClassInstance* me);
  Value callWritten(const Procedure& proc, const std::vector<ExprPtr>& args, Frame& caller,
                    ClassInstance* me);

  // ---- node handlers (Specialise.cpp chooses them; Eval.cpp and Exec.cpp hold them) ----
  void specialise(Block& body);
  void specialise(Stmt& s);
  void specialise(Expr& e);
  void specialise(std::vector<ExprPtr>& list);
  void bindGlobal(NameRef& ref);
  EvalFn evalHandler(const Expr& e) const;
  static ExecFn execHandler(const Stmt& s);
  static Value evalLiteralNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalLocalNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalNameNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalGlobalNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalMeNameNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalCallNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalProcCallNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalBuiltinCallNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalBuiltinDirectNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalElementNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalMemberNode(Runtime& rt, const Expr& e, Frame& f);
  static Value evalUnaryNode(Runtime& rt, const Expr& e, Frame& f);
  // Operands of the operator handlers: a local, an element of a local array at a local or
  // literal subscript, or any expression on the left; a literal, a local or any expression on
  // the right. kAnyOp: the handler reads the operator from the node.
  enum class Operands : uint8_t {
    LocalLiteral,
    LocalLocal,
    AnyLiteral,
    AnyLocal,
    LocalAny,
    AnyAny,
    ElementLiteral,
    ElementLocal,
  };
  static constexpr int kAnyOp = -1;
  static Operands operandsOf(const BinaryExpr& b);
  static bool isLocalElement(const Expr& e);
  static const Value* elementInPlace(const CallExpr& c, Frame& f);
  static EvalFn binaryHandler(const BinaryExpr& b);
  static TestFn testHandler(const Expr& e);
  template <Operands kShape>
  static EvalFn operatorHandler(Op op);
  template <Operands kShape>
  static TestFn comparisonHandler(Op op);
  template <Operands kShape>
  static const Value& rightOperand(const BinaryExpr& b, Frame& f);
  template <Operands kShape, class Fn>
  auto withOperands(const BinaryExpr& b, Frame& f, Fn fn);
  template <Operands kShape, int kOp>
  static Value evalOperator(Runtime& rt, const Expr& e, Frame& f);
  static Value evalConcatChain(Runtime& rt, const Expr& e, Frame& f);
  template <Operands kShape, int kOp>
  static bool testOperator(Runtime& rt, const Expr& e, Frame& f);
  static Flow execAssignNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execAssignLocalNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execAssignGlobalNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execAppendLocalNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execSetLocalNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execAssignMeNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execAssignElementNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execAssignGlobalElementNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execUpdateItemNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execUpdateVariableItemNode(Runtime& rt, const Stmt& s, Frame& f);
  static bool updatesItemInPlace(const AssignStmt& a);
  static Flow execUpdateMemberNode(Runtime& rt, const Stmt& s, Frame& f);
  static bool updatesMemberInPlace(const AssignStmt& a);
  bool updateDefaultProperty(ClassInstance& inst, const AssignStmt& a, Frame& f);
  static Flow execCallNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execExitNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execIfNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execForNode(Runtime& rt, const Stmt& s, Frame& f);
  static Flow execDoNode(Runtime& rt, const Stmt& s, Frame& f);

  // ---- snippets and modules ----
  void install(const std::shared_ptr<Module>& mod);
  void installDefs(const std::vector<std::pair<int32_t, Procedure*>>& procs,
                   const std::vector<std::pair<int32_t, ClassDef*>>& classes,
                   const std::shared_ptr<const void>& keep);
  void prepare(Procedure& p, bool optionExplicit);
  // The compiled form of a text: from the cache, or compiled and kept there.
  std::shared_ptr<Module> compiled(std::string_view code);
  std::shared_ptr<Snippet> snippet(std::string_view text, bool expression, const Procedure* scope,
                                   const CallLocals* callLocals = nullptr);
  Value runSnippet(const std::shared_ptr<Snippet>& snip, Frame& f);
  Value runTopLevel(const Procedure& top);
  Global* findGlobal(std::string_view name);

  const Builtins& m_lib;
  std::deque<Global> m_globals;                            // never shrinks: references stay valid
  std::vector<Global*> m_globalTable;                      // id -> global, for one-load access
  std::unordered_map<std::string, int32_t> m_globalIndex;  // upper-cased name -> id
  Ref<ErrObject> m_err;
  std::shared_ptr<bool> m_alive;
  ClassInstance* m_liveInstances = nullptr;  // a list through the instances themselves

  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<Module>, TextHash, std::equal_to<>> m_modules;
  std::deque<std::string_view> m_moduleOrder;
  std::unordered_map<std::string, std::shared_ptr<Snippet>> m_snippets;
  std::vector<std::shared_ptr<const void>> m_retired;  // replaced while code may still run
  uint64_t m_nextSerial = 1;

  // Budget and depth.
  uint64_t m_stepBudget = 0;
  std::chrono::milliseconds m_timeBudget{0};
  std::chrono::steady_clock::time_point m_deadline;
  uint64_t m_stepsDone = 0;
  int64_t m_stepsUntilCheck = 0;
  int m_hostDepth = 0;
  int m_callDepth = 0;
  const char* m_stackBase = nullptr;
  size_t m_stackLimit = 0;  // native stack a script may use below m_stackBase
};

// Marks one entry from the host: resets the budget at the outermost entry and frees replaced
// code when it returns.
class HostCall {
 public:
  explicit HostCall(Runtime& rt);
  ~HostCall();

 private:
  Runtime& m_rt;
};

}  // namespace script
