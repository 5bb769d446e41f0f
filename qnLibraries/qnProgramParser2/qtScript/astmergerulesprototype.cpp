/*
 * Exposes merge rule sets to Qt scripts as objects that a script constructs and then configures.
 * Register prepares an engine: it installs the constructor, the shared prototype and the action
 * constants, and has to run before scripts use the class. The prototype object holds no rules of
 * its own. Each configuring method goes through WithRules, which reaches the rule set held by the
 * script's this object, and converts its arguments to the parser's own types on the way.
 */
#include <qnLibraries/qnProgramParser2/qtScript/astmergerulesprototype.h>

#include <qnLibraries/qnProgramParser2/qtScript/scriptobjectsupport.h>

#include <qnQt/qnQtScript/qtScriptHelper/qtscripthelper.h>

namespace ProgramParser2
{
namespace QtScript
{

using Quenta::QtScript::CQtScriptHelper;

namespace
{

// Shared by the script constructor, the constants and the lookup of the this object, so the three
// cannot drift apart.
const char kClassName[] = "CAstMergeRules";

// Script values arrive unchecked: an action outside the four stays the number it was.
TenmResolveMergeActionType Action(CAstMergeRulesPrototype::TenmMergeRuleAction action)
{
    // The number is carried over as it is, so the script enum and the parser enum must keep equal
    // values for the same action. Renumbering one of them alone would silently turn one action
    // into another.
    return static_cast<TenmResolveMergeActionType>(static_cast<int>(action));
}

} // namespace

int CAstMergeRulesPrototype::MetaTypeId()
{
    // The static local registers the type on the first call and returns the same id afterwards, so
    // the constructor, Register and WithRules can call this in any order.
    static const int id = qRegisterMetaType<QPtrObject>("QPtrMergeRules");
    return id;
}

QScriptValue CAstMergeRulesPrototype::constructor(QScriptContext* context, QScriptEngine* engine)
{
    // Called for its registering effect; the id itself is not needed here.
    MetaTypeId();
    // A new rule set merges missing, excess and different elements and keeps equal ones.
    return ConstructHeldObject<ProgramParser2::stMergeRules>(
        context, engine, []() { return new ProgramParser2::stMergeRules; });
}

void CAstMergeRulesPrototype::Register(QScriptEngine* engine)
{
    const QString name = QLatin1String(kClassName);
    // With script ownership the engine's garbage collector deletes the prototype object, so no C++
    // code may delete it or keep a pointer to it.
    QScriptValue prototype =
        engine->newQObject(new CAstMergeRulesPrototype(), QScriptEngine::ScriptOwnership);
    CQtScriptHelper::RegisterConstructor(engine, name, constructor, prototype);
    // Values of this metatype created in this engine now get the prototype's slots as their
    // methods. The setting belongs to one engine, so each engine needs its own Register call.
    engine->setDefaultPrototype(MetaTypeId(), prototype);
    prototype.setProperty(QStringLiteral("metaobject"), engine->newQMetaObject(&staticMetaObject));
    // Scripts see the actions as plain numbers under these names. An action added to the enum
    // needs a row here too, or scripts cannot name it.
    const struct {
        const char* name;
        int value;
    } constants[] = {{"RULE_MERGE", RULE_MERGE},
                     {"RULE_KEEP", RULE_KEEP},
                     {"RULE_KEEP_SKIP_CHILD", RULE_KEEP_SKIP_CHILD},
                     {"RULE_UNDEFINED", RULE_UNDEFINED}};
    for (const auto& constant : constants)
        CQtScriptHelper::RegisterConstant(engine, name, QLatin1String(constant.name),
                                          QScriptValue(constant.value));
}

// Runs the body on the rule set behind the current script call. The callers' lambdas capture their
// arguments by reference, so the body must finish before this returns and must not be stored.
template <class TBody> void CAstMergeRulesPrototype::WithRules(TBody&& body)
{
    RunOnThisObject<ProgramParser2::stMergeRules>(*this, MetaTypeId(), kClassName, body);
}

void CAstMergeRulesPrototype::SetDefaultRule(TenmMergeRuleAction enmWhenMissing,
                                             TenmMergeRuleAction enmWhenExcess,
                                             TenmMergeRuleAction enmWhenDifferent,
                                             TenmMergeRuleAction enmWhenEqual)
{
    WithRules([&](ProgramParser2::stMergeRules& rules) {
        // The four actions go by position: missing, excess, different, equal. They share one type,
        // so the compiler would not notice two of them swapped; the Add methods keep the same
        // order after their match arguments.
        rules.SetDefaultRule(Action(enmWhenMissing), Action(enmWhenExcess),
                             Action(enmWhenDifferent), Action(enmWhenEqual));
    });
}

void CAstMergeRulesPrototype::AddRuleByName(bool bIfMatchResult, const QString& strName,
                                            TenmMergeRuleAction enmWhenMissing,
                                            TenmMergeRuleAction enmWhenExcess,
                                            TenmMergeRuleAction enmWhenDifferent,
                                            TenmMergeRuleAction enmWhenEqual)
{
    WithRules([&](ProgramParser2::stMergeRules& rules) {
        // The flag is passed on untouched, while the name is converted from QString to the wide
        // string that the rule set takes.
        rules.AddRuleByName(bIfMatchResult, CQtScriptHelper::ToWide(strName),
                            Action(enmWhenMissing), Action(enmWhenExcess), Action(enmWhenDifferent),
                            Action(enmWhenEqual));
    });
}

void CAstMergeRulesPrototype::AddRuleByType(bool bIfMatchResult, const QString& strType,
                                            TenmMergeRuleAction enmWhenMissing,
                                            TenmMergeRuleAction enmWhenExcess,
                                            TenmMergeRuleAction enmWhenDifferent,
                                            TenmMergeRuleAction enmWhenEqual)
{
    WithRules([&](ProgramParser2::stMergeRules& rules) {
        rules.AddRuleByType(bIfMatchResult, CQtScriptHelper::ToWide(strType),
                            Action(enmWhenMissing), Action(enmWhenExcess), Action(enmWhenDifferent),
                            Action(enmWhenEqual));
    });
}

void CAstMergeRulesPrototype::AddRuleByTypeName(bool bIfMatchResult, const QString& strType,
                                                const QString& strName,
                                                TenmMergeRuleAction enmWhenMissing,
                                                TenmMergeRuleAction enmWhenExcess,
                                                TenmMergeRuleAction enmWhenDifferent,
                                                TenmMergeRuleAction enmWhenEqual)
{
    WithRules([&](ProgramParser2::stMergeRules& rules) {
        // Type comes before name here and in the namespace variant. Both are strings, so a swapped
        // pair would still compile and give a rule with its two criteria exchanged.
        rules.AddRuleByTypeName(bIfMatchResult, CQtScriptHelper::ToWide(strType),
                                CQtScriptHelper::ToWide(strName), Action(enmWhenMissing),
                                Action(enmWhenExcess), Action(enmWhenDifferent),
                                Action(enmWhenEqual));
    });
}

void CAstMergeRulesPrototype::AddRuleByTypeNameNamespace(
    bool bIfMatchResult, const QString& strType, const QString& strName,
    const QString& strNamespace, TenmMergeRuleAction enmWhenMissing,
    TenmMergeRuleAction enmWhenExcess, TenmMergeRuleAction enmWhenDifferent,
    TenmMergeRuleAction enmWhenEqual)
{
    WithRules([&](ProgramParser2::stMergeRules& rules) {
        // Narrowest of the four Add methods: type, name and namespace are handed over together as
        // one rule, not as three separate ones.
        rules.AddRuleByTypeNameNamespace(
            bIfMatchResult, CQtScriptHelper::ToWide(strType), CQtScriptHelper::ToWide(strName),
            CQtScriptHelper::ToWide(strNamespace), Action(enmWhenMissing), Action(enmWhenExcess),
            Action(enmWhenDifferent), Action(enmWhenEqual));
    });
}

void CAstMergeRulesPrototype::ClearRules()
{
    // Affects only the rule set of the object the script called this on; other rule sets in the
    // same engine share the prototype but not the rules.
    WithRules([](ProgramParser2::stMergeRules& rules) { rules.ClearRules(); });
}

} // namespace QtScript
} // namespace ProgramParser2
