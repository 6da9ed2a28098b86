/*
 * Offers a list of text modules with a read-only preview beside it and hands the chosen one back
 * to the caller. One base class serves both kinds of text; the flag kopf, fixed at construction,
 * selects the query, the field and the wording. doShow opens the query, the grid and the preview
 * follow its current row, and Uebernehmen passes on that row's number together with the position
 * wanted. Both buttons set a modal result, and doClose releases the query and the transaction.
 */
#include "admin/texts/ftextliste.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/texts/dbrichedit.h"
#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "core/launcher/formuebergabe.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

// The flag must be given by the derived class, because everything built here depends on it: with
// true the grid and the preview bind to VORSPANNTEXT, with false to NACHSPANNTEXT. The object and
// class names are set to match the derived class.
TTextbausteinListe::TTextbausteinListe(QWidget* owner, bool kopf) : TFQuorForm_MV(owner), m_kopf(kopf)
{
    const QString wort = kopf ? QStringLiteral("Vorspann") : QStringLiteral("Nachspann");
    setObjectName(kopf ? QStringLiteral("FVorspannListe") : QStringLiteral("FNachspannListe"));
    setClassName(kopf ? QStringLiteral("TFVorspannListe") : QStringLiteral("TFNachspannListe"));
    resize(760, 460);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, kopf ? QStringLiteral("Auswahl: Vorspanntexte") : QStringLiteral("Auswahl: Nachspanntext"),
                               QString(), 30);
    v->addWidget(ip_Kopf);
    setCaption(ip_Kopf->Title());
    IBTransaction = fensterbau::transaktion(this, "IBTransaction");
    qry_Texte = benannt(new mv::db::Query(this), "qry_Texte");
    qry_Texte->setTransaction(IBTransaction);
    // The carriage return inside the statement is plain whitespace to SQL and only separates the
    // clauses.
    qry_Texte->setSql(kopf ? QStringLiteral("Select Nummer, Vorspanntext\rfrom Vorspann")
                           : QStringLiteral("Select *\rfrom Nachspan"));
    ds_Texte = new mv::db::DataSource(this);
    ds_Texte->setDataSet(qry_Texte);
    // Together with setNurLesen(true) on the preview this keeps the picker from starting an edit
    // on the texts.
    ds_Texte->setAutoEdit(false);
    auto* mitte = new QHBoxLayout;
    const char* feld = kopf ? "VORSPANNTEXT" : "NACHSPANNTEXT";
    grd_Texte = fensterbau::gitter(this, "grd_Texte", ds_Texte, {{feld, wort + QStringLiteral("texte")}},
                                   {QStringLiteral("NUMMER")});
    grd_Texte->SetDataCache(false);
    if (auto* c = grd_Texte->Columns().ColumnByName(QLatin1String(feld)))
        c->ShowRTFAsPlain = true;
    mitte->addWidget(grd_Texte, 1);
    re_Detail = benannt(new TDBRichEdit(this), "re_Detail");
    re_Detail->setNurLesen(true);
    re_Detail->setToolTip(wort + QStringLiteral("text: Detailansicht"));
    re_Detail->bind(ds_Texte, QLatin1String(feld));
    mitte->addWidget(re_Detail, 1);
    v->addLayout(mitte, 1);
    cb_Voranstellen = benannt(new QCheckBox(wort + QStringLiteral("text voranstellen"), this), "cb_Voranstellen");
    v->addWidget(cb_Voranstellen);
    v->addWidget(new QLabel(QStringLiteral("aktiviert:         Gewählter Textbaustein wird vor dem aktuellen ") + wort
                                + QStringLiteral(" eingefügt.\nnicht aktivert: Gewählter Textbaustein wird an den "
                                                 "aktuellen ")
                                + wort + QStringLiteral(" angefügt."),
                            this));
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    btn_Uebernehmen = benannt(new QPushButton(QStringLiteral("Übernehmen"), this), "btn_Uebernehmen");
    btn_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "btn_Abbrechen");
    zeile->addWidget(btn_Uebernehmen);
    zeile->addWidget(btn_Abbrechen);
    v->addLayout(zeile);
    setDefaultButton(btn_Uebernehmen);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen(); });
    grd_Texte->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) { Uebernehmen(); };
}

TTextbausteinListe::~TTextbausteinListe() = default;

void TTextbausteinListe::doShow()
{
    TFQuorForm_MV::doShow();
    // An active query is kept, so showing the window again doesn't lose the selected row.
    if (!_dataGlobal || qry_Texte->active())
        return;
    fensterbau::anbinden({IBTransaction}, {qry_Texte});
    try {
        if (!IBTransaction->active())
            IBTransaction->start();
        qry_Texte->open();
    } catch (const std::exception& e) {
        // After a failure the window stays open with an inactive query, and Uebernehmen then
        // passes on no choice.
        _Fehlermeldung_Query(
            qry_Texte, m_kopf ? QStringLiteral("TFVorspannListe.FQuorForm_MVShow()") : QStringLiteral("TFNachspannListe.FQuorForm_MVShow()"),
            m_kopf ? QStringLiteral("Problem beim Ermitteln der Vorspanntexte.")
                   : QStringLiteral("Problem beim Ermitteln der Nachspanntexte."),
            &e);
    }
}

void TTextbausteinListe::Uebernehmen()
{
    if (qry_Texte->active() && !qry_Texte->isEmpty()) {
        // The choice travels as two strings. With row 7 selected and the box checked they are "7"
        // and "J"; unchecked, the second is "N".
        _Auswahl_Geben(this, TAuswahl(qry_Texte->fieldByName(QStringLiteral("NUMMER")).asString(),
                                      cb_Voranstellen->isChecked() ? QStringLiteral("J") : QStringLiteral("N")));
    }
    // The result is OK even when the list was empty, so a caller must look at the choice itself
    // and not only at the modal result.
    setModalResult(mv::vcl::mrOk);
    // A modal window ends through its modal result, whereas one shown normally has to be closed
    // explicitly.
    if (!isModal())
        close();
}

void TTextbausteinListe::Abbrechen()
{
    setModalResult(mv::vcl::mrCancel);
    if (!isModal())
        close();
}

void TTextbausteinListe::doClose(mv::vcl::CloseAction& action)
{
    // The query goes first, since it still reads within the transaction that is finished next.
    qry_Texte->close();
    fensterbau::abschliessen(IBTransaction);
    TFQuorForm_MV::doClose(action);
}
