// The purchase price window's pick of the searched part (F8) and the
// commands of the Excel formula column.
#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "articles/einkauf/fpreiseeinkauf.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "output/office/dataoleoffice.h"
#include "output/office/fexcelformeln.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// Adds the list button, the F8 key and the popup menu of the grid to the window, and carries out
// what they start. A pick from the article or material list becomes the search text and reloads
// the list. Both formula commands work on the current row of qry_Liste and take the formula from
// its EXCELFORMELNR. The search field and the grid must exist before the setup runs, since it
// hangs the new controls on them.
void TFPreiseEinkauf::formelnAufbauen()
{
    btn_Liste = mv::vcl::button(this, QStringLiteral("btn_Liste"), QStringLiteral("..."),
                                QStringLiteral("Artikel- bzw. Materialliste (F8)"));
    btn_Liste->setMaximumWidth(30);
    // The search field's cell (row 1, column 1) is taken over by a row holding field and button.
    // The field leaves the grid layout first, so that it is not managed by two layouts. If its
    // parent has no grid layout, the button stays a child of the window.
    if (auto* g = edt_Suchtext->parentWidget() ? qobject_cast<QGridLayout*>(edt_Suchtext->parentWidget()->layout()) : nullptr) {
        btn_Liste->setParent(edt_Suchtext->parentWidget());
        auto* zeile = new QHBoxLayout;
        zeile->setContentsMargins(0, 0, 0, 0);
        g->removeWidget(edt_Suchtext);
        zeile->addWidget(edt_Suchtext);
        zeile->addWidget(btn_Liste);
        g->addLayout(zeile, 1, 1);
    }
    connect(btn_Liste, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Liste_F8(); }); });
    auto* f8 = new QShortcut(QKeySequence(Qt::Key_F8), edt_Suchtext);
    // With widget context F8 fires only while the search field has the focus.
    f8->setContext(Qt::WidgetShortcut);
    connect(f8, &QShortcut::activated, this, [this] { mv::vcl::guarded([this] { Liste_F8(); }); });

    auto* menue = new QMenu(grd_Liste);
    menue->setObjectName(QStringLiteral("pm_Formel"));
    mi_FormelAnzeigen = menue->addAction(QStringLiteral("Excelformel anzeigen"));
    mi_FormelAnzeigen->setObjectName(QStringLiteral("mi_FormelAnzeigen"));
    mi_WertNeuBerechnen = menue->addAction(QStringLiteral("Wert neu berechnen"));
    mi_WertNeuBerechnen->setObjectName(QStringLiteral("mi_WertNeuBerechnen"));
    // The current row changes between openings, so both entries are enabled anew each time the
    // menu opens. A closed or empty list or a formula number of 0 disables them.
    connect(menue, &QMenu::aboutToShow, this, [this] {
        const bool formel = qry_Liste->active() && !qry_Liste->isEmpty()
                            && qry_Liste->fieldByName(QStringLiteral("EXCELFORMELNR")).asInteger() > 0;
        mi_FormelAnzeigen->setEnabled(formel);
        mi_WertNeuBerechnen->setEnabled(formel);
    });
    connect(mi_FormelAnzeigen, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { Formel_Anzeigen(); }); });
    connect(mi_WertNeuBerechnen, &QAction::triggered, this,
            [this] { mv::vcl::guarded([this] { Wert_Neu_Berechnen(); }); });
    grd_Liste->PopupMenu = menue;
}

void TFPreiseEinkauf::Liste_F8()
{
    if (rg_Teileart->checkedId() == 1) {
        int nr = 0;
        // A cancelled pick or a number that is not positive leaves the search text and the loaded
        // list as they were.
        if (!_Materialliste_Auswahl(nr) || nr <= 0)
            return;
        edt_Suchtext->setText(QString::number(nr));
    } else {
        QString nr;
        if (!_Artikelliste_Auswahl(nr) || nr.trimmed().isEmpty())
            return;
        edt_Suchtext->setText(nr.trimmed());
    }
    Aktualisieren();
}

bool TFPreiseEinkauf::Formel_Anzeigen()
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return false;
    const int formel = qry_Liste->fieldByName(QStringLiteral("EXCELFORMELNR")).asInteger();
    if (formel <= 0)
        return false;
    if (!Formularregister().vorhanden(QStringLiteral("TFExcelFormeln"))) {
        _Nicht_Enthalten_Melden(QStringLiteral("TFExcelFormeln"));
        return false;
    }
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFExcelFormeln"), this);
    if (!f)
        return false;
    if (auto* e = qobject_cast<TFExcelFormeln*>(f))
        e->_Set_Rubrik(QStringLiteral("EK-Preise"));
    auto* formeln = f->findChild<mv::db::Query*>(QStringLiteral("qry_Formeln"));
    // The form is created but not yet shown here, so this path has to free it itself before the
    // message appears.
    if (!formeln || !formeln->active() || !formeln->locate(QStringLiteral("NUMMER"), formel)) {
        f->free();
        messageDlg(QStringLiteral("Die Formel konnte nicht gefunden werden."), MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    f->showModal();
    f->free();
    return true;
}

bool TFPreiseEinkauf::Wert_Neu_Berechnen()
{
    // Saving comes last in the condition, so it runs only when there is a row. The formula number
    // and quantity read below are then the posted ones.
    if (!qry_Liste->active() || qry_Liste->isEmpty() || !Preise_Speichern())
        return false;
    const int formel = qry_Liste->fieldByName(QStringLiteral("EXCELFORMELNR")).asInteger();
    if (formel <= 0)
        return false;
    const TErgebnis<double> wert = dataPreiseEinkauf->_Formel_Wert(
        formel, qry_Liste->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
        qry_Liste->fieldByName(QStringLiteral("ABMENGE")).asDouble(),
        qry_Liste->fieldByName(QStringLiteral("LIEFERANTENNR")).asInteger());
    // Excel is closed before the result is looked at, so a failed evaluation does not skip it.
    if (_dataOleOffice)
        _dataOleOffice->_Excel_Schliessen(false);
    if (!_Ergebnis_Zeigen(wert, QStringLiteral("T_dataArtikel._Art_Get_Excelformel_Wert")))
        return false;
    // The value is read only after the check above let it pass. The second save applies the row
    // checks again, and its refusal becomes the answer.
    qry_Liste->edit();
    qry_Liste->fieldByName(QStringLiteral("WERT")).setAsDouble(*wert);
    return Preise_Speichern();
}
