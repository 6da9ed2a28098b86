#pragma once
// A test database with the program-wide data module, the MDI form control
// and the dictionary wired to it, scripted message boxes and recorded
// problem reports.
#include <QStringList>
#include <memory>

#include "admin/language/sprache.h"
#include "core/data/testing/dataglobaltest.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"

std::ostream& operator<<(std::ostream& os, const QString& s);

namespace mv::comp {
class TwowCustomDBGrid;
}
// types a value into a cell of the grid's row (display position) through
// the grid's in-place editor, as the user does; false when it did not open
bool zelleSchreiben(mv::comp::TwowCustomDBGrid* grid, int zeile, const QString& spalte, const QString& text);
// the shown text of a cell
QString rasterZelle(mv::comp::TwowCustomDBGrid* grid, int zeile, const QString& spalte);

class SpracheTest : public mv::testing::DataGlobalFixture {
protected:
    SpracheTest() : DataGlobalFixture(QStringLiteral("TESTER")) {}
    void SetUp() override;
    void TearDown() override;

    // a master text of an object with its foreign texts ("EN" …)
    void text(const QString& objekt, const QString& deutsch, const QMap<QString, QString>& fremd = {});
    // the objects a master text is registered under (sorted)
    QStringList registriertUnter(const QString& deutsch);
    // forms still open are freed
    void formenFreigeben();

    TMDIProcessControl_MV* m_pc = nullptr;
    std::unique_ptr<TDM_Sprache> m_sp;
    QStringList m_editorAufrufe;
};

// A framework form with a few texts: caption "Kundenstamm", a button
// "Speichern" with the hint "Daten speichern", a label "Suchname".
class TFTestKunden : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTestKunden(QWidget* owner = nullptr);
};

// a second form class (embedded forms, objects without texts)
class TFTestLager : public TFQuorForm_MV {
    Q_OBJECT
public:
    explicit TFTestLager(QWidget* owner = nullptr);
};
