// "CAstMergeRules": the script class of a merge rule set; this prototype carries its methods,
// each working on the rule set held by the script 'this'.
#pragma once

#include <qnLibraries/qnProgramParser2/merge/stmergerules.h>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtScript/QScriptValue>
#include <QtScript/QScriptable>

class QScriptContext;
class QScriptEngine;

namespace ProgramParser2
{
namespace QtScript
{

class CAstMergeRulesPrototype : public QObject, public QScriptable
{
    Q_OBJECT

public:
    // Scripts pass any number: a fixed underlying type keeps an unknown one defined.
    enum TenmMergeRuleAction : int {
        RULE_MERGE = ProgramParser2::RULE_MERGE,
        RULE_KEEP = ProgramParser2::RULE_KEEP,
        RULE_KEEP_SKIP_CHILD = ProgramParser2::RULE_KEEP_SKIP_CHILD,
        RULE_UNDEFINED = ProgramParser2::RULE_UNDEFINED
    };
    Q_ENUM(TenmMergeRuleAction)

    typedef QSharedPointer<ProgramParser2::stMergeRules> QPtrObject;

    explicit CAstMergeRulesPrototype(QObject* parent = nullptr) : QObject(parent) {}

    static QScriptValue constructor(QScriptContext* context, QScriptEngine* engine);
    static void Register(QScriptEngine* engine);
    // The id of "QPtrMergeRules", registered on first use.
    static int MetaTypeId();

public Q_SLOTS:
    void SetDefaultRule(TenmMergeRuleAction enmWhenMissing, TenmMergeRuleAction enmWhenExcess,
                        TenmMergeRuleAction enmWhenDifferent, TenmMergeRuleAction enmWhenEqual);
    void AddRuleByName(bool bIfMatchResult, const QString& strName,
                       TenmMergeRuleAction enmWhenMissing, TenmMergeRuleAction enmWhenExcess,
                       TenmMergeRuleAction enmWhenDifferent, TenmMergeRuleAction enmWhenEqual);
    void AddRuleByType(bool bIfMatchResult, const QString& strType,
                       TenmMergeRuleAction enmWhenMissing, TenmMergeRuleAction enmWhenExcess,
                       TenmMergeRuleAction enmWhenDifferent, TenmMergeRuleAction enmWhenEqual);
    void AddRuleByTypeName(bool bIfMatchResult, const QString& strType, const QString& strName,
                           TenmMergeRuleAction enmWhenMissing, TenmMergeRuleAction enmWhenExcess,
                           TenmMergeRuleAction enmWhenDifferent, TenmMergeRuleAction enmWhenEqual);
    void AddRuleByTypeNameNamespace(bool bIfMatchResult, const QString& strType,
                                    const QString& strName, const QString& strNamespace,
                                    TenmMergeRuleAction enmWhenMissing,
                                    TenmMergeRuleAction enmWhenExcess,
                                    TenmMergeRuleAction enmWhenDifferent,
                                    TenmMergeRuleAction enmWhenEqual);
    void ClearRules();

private:
    template <class TBody> void WithRules(TBody&& body);
};

} // namespace QtScript
} // namespace ProgramParser2

Q_DECLARE_METATYPE(ProgramParser2::QtScript::CAstMergeRulesPrototype::QPtrObject)
