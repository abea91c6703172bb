// The compiled form of a script: expressions and statements with every name resolved to a slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/Object.h"
#include "script/Value.h"

namespace script {

struct Procedure;
struct ClassDef;
struct Global;
struct Expr;
struct Stmt;
struct Frame;
class Runtime;

enum class Flow : uint8_t { Normal, ExitDo, ExitFor, ExitProc };

// How a node runs: each node holds the handler for its kind, or one made for its shape (a local
// variable, a literal operand, a call of a script procedure), chosen once the text is compiled.
using EvalFn = Value (*)(Runtime& rt, const Expr& e, Frame& f);
using ExecFn = Flow (*)(Runtime& rt, const Stmt& s, Frame& f);
using TestFn = bool (*)(Runtime& rt, const Expr& e, Frame& f);  // an expression as a condition
// The handlers every node starts with: the dispatch on the node's kind.
Value evalNode(Runtime& rt, const Expr& e, Frame& f);
Flow execNode(Runtime& rt, const Stmt& s, Frame& f);
bool testNode(Runtime& rt, const Expr& e, Frame& f);

// Where a name lives, decided when its procedure has been read whole.
enum class NameKind : uint8_t {
  Local,     // slot in the frame (parameters, Dim, the function result, hidden temporaries)
  Global,    // global id; at run time a variable, procedure, class or (fallback) built-in
  MeMember,  // member index of the class whose method is running
  Constant,  // a named constant of the library
  Err,       // the Err object
};

struct NameRef {
  std::string name;
  NameKind kind = NameKind::Global;
  int32_t slot = -1;          // local slot, global id or member index
  int32_t implicitSlot = -1;  // undeclared name in a procedure: its own local when no global exists
  Global* global = nullptr;   // a Global name's entry, once the handlers are chosen
  Value constant;
  int line = 0, column = 0;
};

enum class EK : uint8_t {
  Literal,
  Name,
  Call,
  Member,
  Apply,
  Unary,
  Binary,
  New,
  Me,
  Intrinsic,
};

enum class Op : uint8_t {
  Neg,
  Not,
  Add,
  Sub,
  Mul,
  Div,
  IntDiv,
  Mod,
  Pow,
  Concat,
  Eq,
  Ne,
  Lt,
  Gt,
  Le,
  Ge,
  Is,
  And,
  Or,
  Xor,
  Eqv,
  Imp,
};

enum class Intrinsic : uint8_t { Eval, Execute, ExecuteGlobal, GetRef };

struct Expr {
  explicit Expr(EK k) : kind(k) {}
  virtual ~Expr() = default;
  EvalFn evalFn = evalNode;
  TestFn testFn = testNode;
  EK kind;
  bool parens = false;  // written in parentheses: passed by value
  int line = 0, column = 0;
};
using ExprPtr = std::unique_ptr<Expr>;

struct LiteralExpr : Expr {
  LiteralExpr() : Expr(EK::Literal) {}
  Value value;
  bool stringLiteral = false;
};

// A bare name: a variable's value, or a call without arguments.
struct NameExpr : Expr {
  NameExpr() : Expr(EK::Name) {}
  NameRef ref;
};

// A bare name that resolved to a slot of the frame.
inline bool isLocalName(const Expr& e) {
  return e.kind == EK::Name && static_cast<const NameExpr&>(e).ref.kind == NameKind::Local;
}

// A bare name that may stand for a variable: a local, or a global name.
inline bool isVariableName(const Expr& e) {
  if (e.kind != EK::Name) return false;
  const NameKind k = static_cast<const NameExpr&>(e).ref.kind;
  return k == NameKind::Local || k == NameKind::Global;
}

// name(args): a call, or an array element.
struct CallExpr : Expr {
  CallExpr() : Expr(EK::Call) {}
  NameRef ref;
  std::vector<ExprPtr> args;
};

// object.name [(args)]; object null = the innermost With object (withSlot).
struct MemberExpr : Expr {
  MemberExpr() : Expr(EK::Member) {}
  ExprPtr object;
  int32_t withSlot = -1;
  std::string name;
  std::vector<ExprPtr> args;
  bool hasArgs = false;
  bool fromMe = false;  // Me.name: private members are reachable
  mutable const void* cacheKey = nullptr;
  mutable MemberId cacheId = kUnknownMember;
  mutable bool cacheIsClass = false;  // the cached key is a script class's
};

// expr(args) on a value that is not a plain name: the default member or an element.
struct ApplyExpr : Expr {
  ApplyExpr() : Expr(EK::Apply) {}
  ExprPtr target;
  std::vector<ExprPtr> args;
};

struct UnaryExpr : Expr {
  UnaryExpr() : Expr(EK::Unary) {}
  Op op = Op::Neg;
  ExprPtr operand;
};

struct BinaryExpr : Expr {
  BinaryExpr() : Expr(EK::Binary) {}
  Op op = Op::Add;
  ExprPtr left, right;
};

struct NewExpr : Expr {
  NewExpr() : Expr(EK::New) {}
  NameRef cls;
};

struct IntrinsicExpr : Expr {
  IntrinsicExpr() : Expr(EK::Intrinsic) {}
  Intrinsic which = Intrinsic::Eval;
  std::vector<ExprPtr> args;
};

// ---- statements ----

enum class SK : uint8_t {
  Assign,
  Call,
  DimArray,
  Declare,
  ReDim,
  Erase,
  Const,
  If,
  Select,
  For,
  ForEach,
  Do,
  With,
  Exit,
  OnError,
  Nop,
};

struct Stmt {
  explicit Stmt(SK k) : kind(k) {}
  virtual ~Stmt() = default;
  ExecFn execFn = execNode;
  SK kind;
  int line = 0, column = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

struct AssignStmt : Stmt {
  AssignStmt() : Stmt(SK::Assign) {}
  ExprPtr target, value;
  bool isSet = false;
  bool appendInPlace = false;            // target = target & x: grows the string where it is
  std::vector<const Expr*> appendParts;  // x ... of target = target & x ..., left to right
  bool appendDirectOnly = false;         // every one of appendParts a literal or a local
};

struct CallStmt : Stmt {
  CallStmt() : Stmt(SK::Call) {}
  ExprPtr call;
};

// Dim a(1, 2): a fixed-size array.
struct DimArrayStmt : Stmt {
  DimArrayStmt() : Stmt(SK::DimArray) {}
  ExprPtr target;  // a NameExpr
  std::vector<ExprPtr> bounds;
};

// Dim x at the global level: declares the variable.
struct DeclareStmt : Stmt {
  DeclareStmt() : Stmt(SK::Declare) {}
  int32_t global = -1;
};

struct ReDimStmt : Stmt {
  ReDimStmt() : Stmt(SK::ReDim) {}
  bool preserve = false;
  struct Item {
    ExprPtr target;
    std::vector<ExprPtr> bounds;
  };
  std::vector<Item> items;
};

struct EraseStmt : Stmt {
  EraseStmt() : Stmt(SK::Erase) {}
  ExprPtr target;
};

struct ConstStmt : Stmt {
  ConstStmt() : Stmt(SK::Const) {}
  ExprPtr target;
  ExprPtr value;
};

struct IfStmt : Stmt {
  IfStmt() : Stmt(SK::If) {}
  struct Arm {
    ExprPtr cond;
    Block body;
  };
  std::vector<Arm> arms;
  Block elseBody;
};

struct SelectStmt : Stmt {
  SelectStmt() : Stmt(SK::Select) {}
  ExprPtr subject;
  struct Case {
    std::vector<ExprPtr> values;
    Block body;
  };
  std::vector<Case> cases;
  bool hasElse = false;
  Block elseBody;
};

struct ForStmt : Stmt {
  ForStmt() : Stmt(SK::For) {}
  ExprPtr var;
  ExprPtr from, to, step;
  Block body;
};

struct ForEachStmt : Stmt {
  ForEachStmt() : Stmt(SK::ForEach) {}
  ExprPtr var;
  ExprPtr collection;
  Block body;
};

enum class DoKind : uint8_t { Forever, PreWhile, PreUntil, PostWhile, PostUntil };

struct DoStmt : Stmt {
  DoStmt() : Stmt(SK::Do) {}
  DoKind doKind = DoKind::Forever;
  ExprPtr cond;
  Block body;
};

struct WithStmt : Stmt {
  WithStmt() : Stmt(SK::With) {}
  int32_t slot = -1;
  ExprPtr object;
  Block body;
};

enum class ExitKind : uint8_t { Do, For, Sub, Function, Property };

struct ExitStmt : Stmt {
  ExitStmt() : Stmt(SK::Exit) {}
  ExitKind exitKind = ExitKind::Sub;
};

struct OnErrorStmt : Stmt {
  OnErrorStmt() : Stmt(SK::OnError) {}
  bool resumeNext = false;
};

// ---- procedures, classes, modules ----

enum class ProcKind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet, TopLevel };

struct Procedure {
  std::string name;
  ProcKind kind = ProcKind::Sub;
  std::vector<uint8_t> byRef;  // one per parameter: 1 for ByRef
  int32_t resultSlot = -1;     // Function / Property Get
  int32_t slotCount = 0;
  Block body;
  std::unordered_map<std::string, int32_t> localNames;  // upper-cased name -> slot
  // Undeclared names the body uses: each has a slot of its own for when no global has that name.
  std::unordered_map<std::string, int32_t> implicitNames;
  ClassDef* owner = nullptr;
  bool isPublic = true;
  bool isDefault = false;
  bool optionExplicit = false;  // of the text it came from
  uint64_t serial = 0;          // unique per engine; keys caches that refer to this procedure
  int line = 0;
  size_t paramCount() const { return byRef.size(); }
};

struct ClassMember {
  enum class Kind : uint8_t { Field, Method, Property } kind = Kind::Field;
  std::string name;
  bool isPublic = true;
  int32_t field = -1;                // Field
  std::vector<int32_t> arrayBounds;  // Field declared as a fixed array
  bool isArray = false;
  Procedure* method = nullptr;  // Method
  Procedure* get = nullptr;     // Property
  Procedure* let = nullptr;
  Procedure* set = nullptr;
};

struct ClassDef {
  std::string name;
  std::vector<ClassMember> members;
  std::unordered_map<std::string, int32_t> index;  // upper-cased name -> member
  int32_t fieldCount = 0;
  int32_t defaultMember = -1;
  Procedure* initialize = nullptr;
  Procedure* terminate = nullptr;
  std::vector<std::unique_ptr<Procedure>> procedures;
  int32_t find(const std::string& upperName) const {
    auto it = index.find(upperName);
    return it == index.end() ? -1 : it->second;
  }
};

// One compiled text: its procedures and classes (installed into the globals by name) and its
// top-level statements.
struct Module {
  Procedure topLevel;
  std::vector<std::unique_ptr<Procedure>> procedures;
  std::vector<std::unique_ptr<ClassDef>> classes;
  std::vector<std::pair<int32_t, Procedure*>> procDefs;  // global id -> procedure
  std::vector<std::pair<int32_t, ClassDef*>> classDefs;  // global id -> class
  bool optionExplicit = false;
};

// A snippet compiled in the scope of a running procedure (Eval, Execute).
struct Snippet {
  Block body;
  ExprPtr expression;
  std::vector<std::unique_ptr<Procedure>> procedures;  // ExecuteGlobal may define some
  std::vector<std::unique_ptr<ClassDef>> classes;
  std::vector<std::pair<int32_t, Procedure*>> procDefs;
  std::vector<std::pair<int32_t, ClassDef*>> classDefs;
  int32_t extraSlots = 0;
  // Named slots past the running procedure's own: variables the call keeps from one Execute to
  // the next. `declared` for names known before the text ran or given a Dim in it.
  struct CallLocal {
    std::string name;  // upper-cased
    int32_t slot = -1;
    bool declared = false;
  };
  std::vector<CallLocal> callLocals;
};

}  // namespace script
