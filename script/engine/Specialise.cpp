// Handler choice: after a text is compiled, each node gets the handler made for its shape.
#include "script/engine/Runtime.h"

namespace script {

// The handler for an expression: a literal, a local read in place, a call of a global name (a
// script procedure most of the time), an element of a local array, an operator on locals and
// literals; the general dispatch for the rest.
EvalFn Runtime::evalHandler(const Expr& e) const {
  switch (e.kind) {
    case EK::Literal:
      return evalLiteralNode;
    case EK::Name:
      // MeMember and Global are tested before locals; any other non-local name takes the general
      // evalNameNode.
      if (static_cast<const NameExpr&>(e).ref.kind == NameKind::MeMember) return evalMeNameNode;
      if (static_cast<const NameExpr&>(e).ref.kind == NameKind::Global) return evalGlobalNode;
      return isLocalName(e) ? evalLocalNode : evalNameNode;
    case EK::Call: {
      const auto& c = static_cast<const CallExpr&>(e);
      if (c.ref.kind == NameKind::Global) {
        // A negative builtin index means the global is not a library function, so the call goes to
        // a procedure.
        const int32_t builtin = m_globalTable[static_cast<size_t>(c.ref.slot)]->builtin;
        if (builtin < 0) return evalProcCallNode;
        const Builtin& b = m_lib.at(builtin);
        const size_t n = c.args.size();
        // The direct path needs the argument count within the builtin's minArgs..maxArgs, no more
        // than kDirectBuiltinArgs, and every argument a literal or a local; with s local, Len(s)
        // qualifies, while Len(s & "x") takes evalBuiltinCallNode.
        bool direct = n >= b.minArgs && n <= b.maxArgs && n <= kDirectBuiltinArgs;
        for (const ExprPtr& arg : c.args) direct = direct && (arg->kind == EK::Literal || isLocalName(*arg));
        return direct ? evalBuiltinDirectNode : evalBuiltinCallNode;
      }
      // A local with exactly one argument is read as an element of a local array, such as a(i).
      if (c.ref.kind == NameKind::Local && c.args.size() == 1) return evalElementNode;
      return evalCallNode;
    }
    case EK::Member:
      return evalMemberNode;
    case EK::Unary:
      return evalUnaryNode;
    case EK::Binary:
      return binaryHandler(static_cast<const BinaryExpr&>(e));
    default:
      return evalNode;
  }
}

// The handler for a statement: an assignment to a local, the common statements without the
// dispatch; the general dispatch for the rest.
ExecFn Runtime::execHandler(const Stmt& s) {
  // The assignment checks run in order and the first match wins, so the append and Set cases must
  // precede the plain local case.
  switch (s.kind) {
    case SK::Assign: {
      const auto& a = static_cast<const AssignStmt&>(s);
      // appendParts is filled by specialise(Stmt) before it calls this; an append whose parts were
      // cleared fails here and falls to execAssignNode below.
      if (a.appendInPlace && isLocalName(*a.target) && !a.appendParts.empty()) return execAppendLocalNode;
      if (a.isSet && isLocalName(*a.target)) return execSetLocalNode;
      if (a.isSet || a.appendInPlace) return execAssignNode;
      if (isLocalName(*a.target)) return execAssignLocalNode;
      if (a.target->kind == EK::Name && static_cast<const NameExpr&>(*a.target).ref.kind == NameKind::Global)
        return execAssignGlobalNode;
      if (a.target->kind == EK::Name &&
          static_cast<const NameExpr&>(*a.target).ref.kind == NameKind::MeMember)
        return execAssignMeNode;
      if (a.target->kind == EK::Call) {
        const auto& c = static_cast<const CallExpr&>(*a.target);
        // For a one-index local element, the value counts as a binary expression when
        // updatesItemInPlace holds, and both the index and its right operand must be literals or
        // locals for execUpdateItemNode; an index such as i + 1 takes execUpdateVariableItemNode.
        if (c.ref.kind == NameKind::Local && c.args.size() == 1) {
          if (!updatesItemInPlace(a)) return execAssignElementNode;
          const Expr& right = *static_cast<const BinaryExpr&>(*a.value).right;
          const auto direct = [](const Expr& x) { return x.kind == EK::Literal || isLocalName(x); };
          return direct(*c.args[0]) && direct(right) ? execUpdateItemNode : execUpdateVariableItemNode;
        }
        // A one-index global element uses the variable-item update or the global element store;
        // other call targets fall through to the member check.
        if (c.ref.kind == NameKind::Global && c.args.size() == 1)
          return updatesItemInPlace(a) ? execUpdateVariableItemNode : execAssignGlobalElementNode;
      }
      return updatesMemberInPlace(a) ? execUpdateMemberNode : execAssignNode;
    }
    case SK::Call:
      return execCallNode;
    case SK::If:
      return execIfNode;
    case SK::For:
      return execForNode;
    case SK::Do:
      return execDoNode;
    case SK::Exit:
      return execExitNode;
    default:
      return execNode;
  }
}

// A global name's entry, so that its handlers reach the variable without the table.
void Runtime::bindGlobal(NameRef& ref) {
  // Caches the global table entry in ref.global; non-global refs are left as they are.
  if (ref.kind == NameKind::Global) ref.global = m_globalTable[static_cast<size_t>(ref.slot)];
}

void Runtime::specialise(Block& body) {
  for (StmtPtr& s : body) specialise(*s);
}

void Runtime::specialise(std::vector<ExprPtr>& list) {
  for (ExprPtr& e : list) specialise(*e);
}

// Chooses the handlers of a statement and of everything inside it.
void Runtime::specialise(Stmt& s) {
  if (s.kind == SK::Assign) {
    auto& a = static_cast<AssignStmt&>(s);
    // Walks down the left side of an unparenthesised & chain, putting each right operand at the
    // front; s = s & a & "b", parsed as ((s & a) & "b"), gives parts [a, "b"] and stops at s,
    // which is never added.
    if (a.appendInPlace && a.appendParts.empty()) {
      const Expr* e = a.value.get();
      while (e->kind == EK::Binary && static_cast<const BinaryExpr*>(e)->op == Op::Concat && !e->parens) {
        a.appendParts.insert(a.appendParts.begin(), static_cast<const BinaryExpr*>(e)->right.get());
        e = static_cast<const BinaryExpr*>(e)->left.get();
      }
      // Chains longer than kMaxAppendParts are cleared, so execHandler gives them execAssignNode.
      if (a.appendParts.size() > kMaxAppendParts) a.appendParts.clear();
      // appendDirectOnly stays true only if every part is a literal or a local; an empty list
      // makes it false.
      a.appendDirectOnly = !a.appendParts.empty();
      for (const Expr* part : a.appendParts) {
        if (part->kind != EK::Literal && !isLocalName(*part)) a.appendDirectOnly = false;
      }
    }
  }
  // The statement's handler depends only on the shape of its nodes, so it can be chosen before its
  // children are specialised.
  s.execFn = execHandler(s);
  switch (s.kind) {
    case SK::Assign: {
      auto& a = static_cast<AssignStmt&>(s);
      specialise(*a.target);
      specialise(*a.value);
      break;
    }
    case SK::Call:
      specialise(*static_cast<CallStmt&>(s).call);
      break;
    case SK::DimArray:
      specialise(static_cast<DimArrayStmt&>(s).bounds);
      break;
    case SK::ReDim:
      for (ReDimStmt::Item& item : static_cast<ReDimStmt&>(s).items) specialise(item.bounds);
      break;
    case SK::Const:
      specialise(*static_cast<ConstStmt&>(s).value);
      break;
    case SK::If: {
      auto& i = static_cast<IfStmt&>(s);
      for (IfStmt::Arm& arm : i.arms) {
        specialise(*arm.cond);
        specialise(arm.body);
      }
      specialise(i.elseBody);
      break;
    }
    case SK::Select: {
      auto& sel = static_cast<SelectStmt&>(s);
      specialise(*sel.subject);
      for (SelectStmt::Case& c : sel.cases) {
        specialise(c.values);
        specialise(c.body);
      }
      specialise(sel.elseBody);
      break;
    }
    case SK::For: {
      auto& fs = static_cast<ForStmt&>(s);
      specialise(*fs.var);
      specialise(*fs.from);
      specialise(*fs.to);
      if (fs.step) specialise(*fs.step);
      specialise(fs.body);
      break;
    }
    case SK::ForEach: {
      auto& fe = static_cast<ForEachStmt&>(s);
      specialise(*fe.var);
      specialise(*fe.collection);
      specialise(fe.body);
      break;
    }
    case SK::Do: {
      auto& d = static_cast<DoStmt&>(s);
      if (d.cond) specialise(*d.cond);
      specialise(d.body);
      break;
    }
    case SK::With: {
      auto& w = static_cast<WithStmt&>(s);
      specialise(*w.object);
      specialise(w.body);
      break;
    }
    default:
      break;
  }
}

// Chooses the handlers of an expression and of its operands and arguments.
void Runtime::specialise(Expr& e) {
  // Global refs are bound before the handlers are chosen, so each handler can reach its variable
  // through ref.global.
  if (e.kind == EK::Name) bindGlobal(static_cast<NameExpr&>(e).ref);
  if (e.kind == EK::Call) bindGlobal(static_cast<CallExpr&>(e).ref);
  e.evalFn = evalHandler(e);
  // Each expression also gets a test handler, for use as a condition.
  e.testFn = testHandler(e);
  switch (e.kind) {
    case EK::Call:
      specialise(static_cast<CallExpr&>(e).args);
      break;
    case EK::Member: {
      auto& m = static_cast<MemberExpr&>(e);
      if (m.object) specialise(*m.object);
      specialise(m.args);
      break;
    }
    case EK::Apply: {
      auto& a = static_cast<ApplyExpr&>(e);
      specialise(*a.target);
      specialise(a.args);
      break;
    }
    case EK::Unary:
      specialise(*static_cast<UnaryExpr&>(e).operand);
      break;
    case EK::Binary: {
      auto& b = static_cast<BinaryExpr&>(e);
      specialise(*b.left);
      specialise(*b.right);
      break;
    }
    case EK::Intrinsic:
      specialise(static_cast<IntrinsicExpr&>(e).args);
      break;
    default:
      break;
  }
}

}  // namespace script
