// The bill-of-materials page: the panel of the selected position (the
// part's material and work plan) and the list's menu (insert an empty
// position, copy the bill of materials).
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "articles/artikelform/fartikel.h"
#include "articles/daten/dataartikel.h"
#include "articles/daten/datamaterial.h"
#include "articles/daten/dataarbeitsplan.h"
#include "articles/daten/listenschreiben.h"
#include "articles/fertigung/farbeitsgangtext.h"
#include "articles/fertigung/fartikelstueckliste.h"
#include "articles/fertigung/kopieziel.h"
#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/rasterbearbeitung.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kostenstellenwahl.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::MsgType;

namespace {

// Turns a number into display text, the counterpart of zahlAus. The pattern is read as Latin-1, so
// plain ASCII patterns such as "0.00" are what it expects.
QString zahlText(double v, const char* format)
{
    return mv::text::formatFloat(QLatin1String(format), v);
}

// Reads a number from an input field. Blank and unreadable text both return 0, so a caller that
// must tell them from a typed 0 passes da: it becomes true just when the text was a number.
double zahlAus(const QLineEdit* e, bool* da = nullptr)
{
    QString t = e->text().trimmed();
    // Thousands separators are taken out before parsing. With a point for thousands and a comma
    // for decimals, "1.250,50" reaches tryStrToFloat as "1250,50".
    t.remove(mv::text::formatSettings().thousandSeparator);
    double v = 0;
    const bool ok = !t.isEmpty() && mv::text::tryStrToFloat(t, v);
    if (da)
        *da = ok;
    return ok ? v : 0;
}

void meldung(const QString& text, MsgType typ = MsgType::Information)
{
    mv::vcl::messageDlg(text, typ, mv::vcl::mbOK);
}

// Any answer other than mrYes counts as no, so closing the dialog never confirms a deletion.
bool frage(const QString& text)
{
    return mv::vcl::messageDlg(text, MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

// One text for both ways of choosing a material, the typed number and the F8 pick, so that both
// refuse a part of type "K" with the same words.
const QString kKaufteilOhneMaterial = QStringLiteral("Ein Kaufteil darf keinen Materialbedarf haben.");

} // namespace

// Builds the material and work plan groups and connects their signals. grd_Stueckliste must exist
// before this runs, because an event filter is installed on it at the end. No data is read here;
// _Teil_Anzeigen fills the panel later.
void TFArtikel_Stueckliste::panelAufbauen(QWidget* eltern)
{
    // The work plan has a transaction of its own beside ta_Stueckliste. _Arbeitsplan_Anzeigen can
    // therefore commit and restart it for another part without closing the list of positions.
    ta_Arbeitsplan = fensterbau::transaktion(this, "ta_Arbeitsplan");
    ibStArbeitsplan = benannt(new mv::db::Query(this), "ibStArbeitsplan");
    ibStArbeitsplan->setTransaction(ta_Arbeitsplan);
    // The order by AGPOS gives the sequence of operations in the grid. NUMMER, which arrives
    // through a.*, identifies a row: rereading, locating and deleting rely on it.
    ibStArbeitsplan->setSql(
        QStringLiteral("select a.* from ARBEIT_A a where a.ARTIKELNR = :cArtikelNr order by a.AGPOS"));
    _Arbeitsgaenge_Schreiben_Einrichten(ibStArbeitsplan);
    // an operation is removed by the work plan service (_Arbeitsgang_Loeschen)
    ds_StArbeitsplan = benannt(new mv::db::DataSource(this), "ds_StArbeitsplan");
    ds_StArbeitsplan->setDataSet(ibStArbeitsplan);
    fensterbau::anbinden({ta_Arbeitsplan}, {ibStArbeitsplan});

    pnl_Teil = benannt(new QWidget(eltern), "pnl_Teil");
    auto* l = new QVBoxLayout(pnl_Teil);
    l->setContentsMargins(0, 0, 0, 0);

    gb_Material = benannt(new QGroupBox(QStringLiteral("Material"), pnl_Teil), "gb_Material");
    auto* g = new QGridLayout(gb_Material);
    auto label = [this](const char* name) {
        return benannt(new QLabel(gb_Material), name);
    };
    edt_MaterialNr = benannt(new QLineEdit(gb_Material), "edt_MaterialNr");
    edt_MaterialNr->setToolTip(QStringLiteral("Auswahl mit [F8]"));
    lbl_MatBez = label("lbl_MatBez");
    lbl_Werkstoff = label("lbl_Werkstoff");
    lbl_Format = label("lbl_Format");
    edt_MassX = benannt(new QLineEdit(gb_Material), "edt_MassX");
    edt_MassY = benannt(new QLineEdit(gb_Material), "edt_MassY");
    edt_Steg = benannt(new QLineEdit(gb_Material), "edt_Steg");
    lbl_FormatX = label("lbl_FormatX");
    lbl_FormatY = label("lbl_FormatY");
    lbl_FormatZ = label("lbl_FormatZ");
    edt_TeileProFormat = benannt(new QLineEdit(gb_Material), "edt_TeileProFormat");
    lbl_Wert = label("lbl_Wert");
    lbl_Rohgewicht = label("lbl_Rohgewicht");
    btn_MaterialAuswahl = mv::vcl::button(gb_Material, QStringLiteral("btn_MaterialAuswahl"), QStringLiteral("[F8]"));
    btn_MaterialLoeschen =
        mv::vcl::button(gb_Material, QStringLiteral("btn_MaterialLoeschen"), QStringLiteral("Material löschen"));
    btn_InMaterialstamm =
        mv::vcl::button(gb_Material, QStringLiteral("btn_InMaterialstamm"), QStringLiteral("In den Materialstamm"));
    // r counts the grid rows. The last widget of a row advances it with r++, so a widget added to
    // a row has to be placed before that statement, or it lands one row lower.
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Material-Nr."), gb_Material), r, 0);
    g->addWidget(edt_MaterialNr, r, 1);
    g->addWidget(btn_MaterialAuswahl, r, 2);
    g->addWidget(lbl_MatBez, r++, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Werkstoff"), gb_Material), r, 0);
    g->addWidget(lbl_Werkstoff, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Format"), gb_Material), r, 2);
    g->addWidget(lbl_Format, r++, 3, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Teilemaß X"), gb_Material), r, 0);
    g->addWidget(edt_MassX, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Y"), gb_Material), r, 2);
    g->addWidget(edt_MassY, r, 3);
    g->addWidget(new QLabel(QStringLiteral("Steg"), gb_Material), r, 4);
    g->addWidget(edt_Steg, r++, 5);
    g->addWidget(new QLabel(QStringLiteral("Format X / Y / Z"), gb_Material), r, 0);
    g->addWidget(lbl_FormatX, r, 1);
    g->addWidget(lbl_FormatY, r, 3);
    g->addWidget(lbl_FormatZ, r++, 5);
    g->addWidget(new QLabel(QStringLiteral("Teile pro Format"), gb_Material), r, 0);
    g->addWidget(edt_TeileProFormat, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Wert"), gb_Material), r, 2);
    g->addWidget(lbl_Wert, r, 3);
    g->addWidget(new QLabel(QStringLiteral("Rohgewicht"), gb_Material), r, 4);
    g->addWidget(lbl_Rohgewicht, r++, 5);
    auto* mk = new QHBoxLayout;
    mk->addWidget(btn_MaterialLoeschen);
    mk->addWidget(btn_InMaterialstamm);
    mk->addStretch(1);
    g->addLayout(mk, r, 0, 1, 6);
    l->addWidget(gb_Material);

    gb_TeilArbeitsplan = benannt(new QGroupBox(QStringLiteral("Arbeitsplan"), pnl_Teil), "gb_TeilArbeitsplan");
    auto* al = new QVBoxLayout(gb_TeilArbeitsplan);
    // the buttons wrap: the list of the bill of materials beside keeps its room
    auto* ak = new TFliesszeile;
    btn_ArbeitsgangHinzu = mv::vcl::button(gb_TeilArbeitsplan, QStringLiteral("btn_ArbeitsgangHinzu"),
                                           QStringLiteral("[F4] Arbeitsgang hinzu"));
    btn_KostenstelleErsetzen = mv::vcl::button(gb_TeilArbeitsplan, QStringLiteral("btn_KostenstelleErsetzen"),
                                               QStringLiteral("[F8] Aktuelle Kostenstelle bearbeiten / ersetzen"));
    btn_ArbeitsplanAusArtikel = mv::vcl::button(gb_TeilArbeitsplan, QStringLiteral("btn_ArbeitsplanAusArtikel"),
                                                QStringLiteral("[F9] Arbeitsplan aus Artikel"));
    btn_ArbeitsgangLoeschen = mv::vcl::button(gb_TeilArbeitsplan, QStringLiteral("btn_ArbeitsgangLoeschen"),
                                              QStringLiteral("Arbeitsgang löschen"));
    btn_ArbeitsplanAktualisieren = mv::vcl::button(gb_TeilArbeitsplan, QStringLiteral("btn_ArbeitsplanAktualisieren"),
                                                   QStringLiteral("Aktualisieren"));
    for (QPushButton* b : {btn_ArbeitsgangHinzu, btn_KostenstelleErsetzen, btn_ArbeitsplanAusArtikel,
                           btn_ArbeitsgangLoeschen, btn_ArbeitsplanAktualisieren})
        ak->addWidget(b);
    ak->addStretch(1);
    al->addLayout(ak);
    // The two titles ending in an asterisk, ARBGANG and GEOFILE, are the ones that react to a
    // click; OnTitleClick below handles exactly these fields.
    grd_TeilArbeitsplan = fensterbau::gitter(gb_TeilArbeitsplan, "grd_TeilArbeitsplan", ds_StArbeitsplan,
                                             {{"AGPOS", QStringLiteral("Arbeitsgang-~position")},
                                              {"ANZAHL", QStringLiteral("Anzahl")},
                                              {"KOSTST", QStringLiteral("Kosten-~stelle")},
                                              {"ARBGANG", QStringLiteral("Arbeitsgang *")},
                                              {"RZEIT", QStringLiteral("Rüst-~zeit")},
                                              {"EZEIT", QStringLiteral("Fertigungs-~zeit")},
                                              {"PROGWERKZEUG", QStringLiteral("Programm /~Werkzeug")},
                                              {"GEOFILE", QStringLiteral("Geo-Datei *")}},
                                             {QStringLiteral("NUMMER")});
    grd_TeilArbeitsplan->SetDataCache(false);
    al->addWidget(grd_TeilArbeitsplan, 1);
    al->addWidget(new QLabel(QStringLiteral("Änderungen an der Material- oder Arbeitsplanzuordnung wirken\r\nsich direkt "
                                            "auf die jeweiligen Stammdaten des Stücklistenteils aus."),
                             gb_TeilArbeitsplan));
    l->addWidget(gb_TeilArbeitsplan, 1);

    // Connects a button to a command of this class that takes and returns nothing, and runs it
    // through mv::vcl::guarded like the other handlers here. Buttons that need a condition or an
    // argument are connected separately below.
    auto klick = [this](QPushButton* b, void (TFArtikel_Stueckliste::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(btn_MaterialAuswahl, &TFArtikel_Stueckliste::_Material_Auswahl);
    klick(btn_MaterialLoeschen, &TFArtikel_Stueckliste::_Material_Loeschen);
    klick(btn_ArbeitsgangHinzu, &TFArtikel_Stueckliste::_Arbeitsgaenge_Aus_Kostenstellenliste);
    klick(btn_KostenstelleErsetzen, &TFArtikel_Stueckliste::_Kostenstelle_Ersetzen);
    klick(btn_ArbeitsplanAusArtikel, &TFArtikel_Stueckliste::_Arbeitsplan_Aus_Artikel);
    klick(btn_ArbeitsgangLoeschen, &TFArtikel_Stueckliste::_Arbeitsgang_Loeschen);
    connect(btn_ArbeitsplanAktualisieren, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // Rereading closes the query, so the pending row is stored first. If that fails, the
            // grid is left as it is and the user can still correct the row.
            if (_Arbeitsplan_Speichern())
                _Arbeitsplan_Anzeigen();
        });
    });
    // The key is the text standing in the field, not the stored number.
    connect(btn_InMaterialstamm, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            _Formular_Oeffnen(QStringLiteral("TFMatstamm"), false, nullptr,
                              TFormularSchluessel(edt_MaterialNr->text().trimmed()));
        });
    });
    // Takes over a typed material number. QLineEdit emits editingFinished on Enter and again when
    // the focus leaves, so the handler must tolerate being run without any change. A blank field
    // or "0" stores nothing: removing the material is left to _Material_Loeschen, which asks
    // first.
    connect(edt_MaterialNr, &QLineEdit::editingFinished, this, [this] {
        mv::vcl::guarded([this] {
            const QString t = edt_MaterialNr->text().trimmed();
            if (t.isEmpty() || t == QLatin1String("0") || TeilNr().isEmpty())
                return;
            bool ok = false;
            const int nr = t.toInt(&ok);
            // m_angezeigtesTeil holds part and material as "part|material". For "A100|250" the
            // section after the bar gives 250, and a typed 250 ends here without a check or a
            // write. When no part is shown the section is empty and counts as 0.
            if (ok && nr == m_angezeigtesTeil.section(QLatin1Char('|'), 1).toInt())
                return;
            // _Teil_Anzeigen already disables the field for type "K"; this test keeps the rule
            // even if the handler runs while the field is enabled.
            if (TeilTyp() == QLatin1String("K")) {
                meldung(kKaufteilOhneMaterial);
                return;
            }
            // The check receives the text as typed, because toInt() would turn text that is no
            // number into 0. If it fails, the focus goes back to the field and nothing is stored.
            if (!_dataMaterial || !_Ergebnis_Zeigen(_dataMaterial->_Material_Pruefen_Text(t))) {
                edt_MaterialNr->setFocus();
                return;
            }
            _Material_Setzen(nr);
        });
    });
    // The three fields share one handler. It finds out by itself which of them were changed, so it
    // does not matter which one was left.
    for (QLineEdit* e : {edt_MassX, edt_MassY, edt_Steg})
        connect(e, &QLineEdit::editingFinished, this, [this] { mv::vcl::guarded([this] { _Masse_Uebernehmen(); }); });
    connect(edt_TeileProFormat, &QLineEdit::editingFinished, this, [this] {
        mv::vcl::guarded([this] {
            bool da = false;
            const double v = zahlAus(edt_TeileProFormat, &da);
            // isModified() is set by typing but not by setText(), so merely passing through the
            // field writes nothing. The typed count stands until X, Y or the web width is changed,
            // when _Masse_Uebernehmen computes it anew.
            if (da && edt_TeileProFormat->isModified()) {
                materialSpeichern("TEILEPROFORMAT", v);
                edt_TeileProFormat->setModified(false);
                _Material_Anzeigen();
            }
        });
    });
    // A click on a title acts on the current row of the plan, not on the whole column, so a closed
    // or empty plan has nothing to offer.
    grd_TeilArbeitsplan->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] {
            if (!ibStArbeitsplan->active() || ibStArbeitsplan->isEmpty())
                return;
            if (spalte == QLatin1String("ARBGANG")) {
                // The row is stored at once when the text editor reports success, without waiting
                // for the grid to lose the focus.
                if (_Arbeitsgang_Text_Bearbeiten(window(), ibStArbeitsplan))
                    _Arbeitsplan_Speichern();
            } else if (spalte == QLatin1String("GEOFILE")) {
                _GeoDatei_Anzeigen(ibStArbeitsplan->fieldByName(QStringLiteral("GEOFILE")).asString(), TeilNr());
            }
        });
    };
    grd_TeilArbeitsplan->installEventFilter(this);
    grd_Stueckliste->installEventFilter(this);
    edt_MaterialNr->installEventFilter(this);
}

// Watches the lists and the material field for two things: the focus leaving the work plan, and
// command keys. The focus event is passed on after storing, so the grid still does its own
// handling.
bool TFArtikel_Stueckliste::eventFilter(QObject* o, QEvent* e)
{
    // leaving the part's work plan stores it; leaving the list rereads it
    if (e->type() == QEvent::FocusOut) {
        if (o == grd_TeilArbeitsplan)
            mv::vcl::guarded([this] { _Arbeitsplan_Speichern(); });
    }
    // the page's command keys (F4, F8, F9, ...) from its lists and fields:
    // the article form around it previews the keys, not this page
    if (e->type() == QEvent::KeyPress
        && (o == grd_Stueckliste || o == grd_Struktur || o == grd_TeilArbeitsplan || o == edt_MaterialNr)) {
        // The cast is valid because the event type was tested for KeyPress above.
        const auto* k = static_cast<QKeyEvent*>(e);
        mv::vcl::KeyEventArgs args{k->key(), k->modifiers(), k->text()};
        keyDown(args);
        // A key that keyDown consumed stops here. If it were passed on, the grid or the input
        // field would act on it a second time.
        if (args.consumed())
            return true;
    }
    return mv::vcl::Form::eventFilter(o, e);
}

// The part of the list's current position. An empty result stands for "no part": the list is
// closed, has no rows, or the position has no part number yet. The panel's commands test for this
// before they do anything.
QString TFArtikel_Stueckliste::TeilNr() const
{
    if (!ibStueck_A->active() || ibStueck_A->isEmpty())
        return QString();
    return ibStueck_A->fieldByName(QStringLiteral("UTEILNR")).asString().trimmed();
}

// Type of the current part, read from the list row. "K" marks a bought part, for which the panel
// refuses a material. The text is trimmed so that padding blanks cannot spoil that comparison.
QString TFArtikel_Stueckliste::TeilTyp() const
{
    if (!ibStueck_A->active() || ibStueck_A->isEmpty())
        return QString();
    return ibStueck_A->fieldByName(QStringLiteral("TYP")).asString().trimmed();
}

void TFArtikel_Stueckliste::_Teil_Anzeigen()
{
    // the part's work plan goes before another part is shown
    _Arbeitsplan_Speichern();
    const bool positionen = ibStueck_A->active() && !ibStueck_A->isEmpty();
    // Without a position the whole panel is disabled. For a part of type "K" just the number field
    // is locked in addition, and the work plan remains usable.
    pnl_Teil->setEnabled(positionen);
    edt_MaterialNr->setEnabled(positionen && TeilTyp() != QLatin1String("K"));
    _Material_Anzeigen();
    _Arbeitsplan_Anzeigen();
}

// Reads the part's article row afresh and fills the material group. The fields are emptied first,
// so an empty list, a missing article or a failed query leaves blanks and not the values of the
// part shown before.
void TFArtikel_Stueckliste::_Material_Anzeigen()
{
    for (QLabel* l : {lbl_MatBez, lbl_Werkstoff, lbl_Format, lbl_FormatX, lbl_FormatY, lbl_FormatZ, lbl_Wert,
                      lbl_Rohgewicht})
        l->clear();
    for (QLineEdit* e : {edt_MaterialNr, edt_MassX, edt_MassY, edt_Steg, edt_TeileProFormat})
        e->clear();
    // Cleared together with the fields, so that a number typed later is not compared with the
    // material of an earlier part.
    m_angezeigtesTeil.clear();
    const QString teil = TeilNr();
    if (teil.isEmpty())
        return;
    try {
        // A local transaction for this one read keeps it apart from the transactions behind the
        // two grids.
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&t);
        TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
        // The outer join keeps the article row when it has no material or the material number does
        // not exist in MATSTAMM. Dimensions and parts per format are then still shown, and the
        // material's columns are null.
        auto q = datenzugriff::abfrage(
            &t,
            QStringLiteral("select M.ARTIKELNR, M.MATERIALNR, M.TEILEMASS1, M.TEILEMASS2, M.TEILEPROFORMAT, "
                           "S.MATBEZEICH, M.STEGBREITE_MM, S.MATWERKST, S.MSTFORMAT, S.FORMATX, S.FORMATY, S.FORMATZ, "
                           "S.GEWICHT from ARTIKEL M left outer join MATSTAMM S on (S.MATERIALNR = M.MATERIALNR) where "
                           "m.ARTIKELNR = :cArtikelNr"),
            {{QStringLiteral("cArtikelNr"), teil}});
        q->open();
        if (!q->eof()) {
            const int mat = q->fieldByName(QStringLiteral("MATERIALNR")).asInteger();
            const double tpf = q->fieldByName(QStringLiteral("TEILEPROFORMAT")).asDouble();
            // Remembers part and stored material for the comparison in the handler of
            // edt_MaterialNr. A material of 0 is kept here but shown as a blank field.
            m_angezeigtesTeil = teil + QLatin1Char('|') + QString::number(mat);
            edt_MaterialNr->setText(mat > 0 ? QString::number(mat) : QString());
            lbl_MatBez->setText(q->fieldByName(QStringLiteral("MATBEZEICH")).asString());
            lbl_Werkstoff->setText(q->fieldByName(QStringLiteral("MATWERKST")).asString());
            lbl_Format->setText(q->fieldByName(QStringLiteral("MSTFORMAT")).asString());
            // A null column leaves the field blank, while a stored 0 appears as a number. The
            // difference matters on the way back, since zahlAus reports no value for a blank
            // field.
            const auto masz = [&](QLineEdit* e, const char* f) {
                if (!q->fieldByName(QLatin1String(f)).isNull())
                    e->setText(zahlText(q->fieldByName(QLatin1String(f)).asDouble(), "0.00"));
            };
            masz(edt_MassX, "TEILEMASS1");
            masz(edt_MassY, "TEILEMASS2");
            masz(edt_Steg, "STEGBREITE_MM");
            masz(edt_TeileProFormat, "TEILEPROFORMAT");
            lbl_FormatX->setText(zahlText(q->fieldByName(QStringLiteral("FORMATX")).asDouble(), "0.00"));
            lbl_FormatY->setText(zahlText(q->fieldByName(QStringLiteral("FORMATY")).asDouble(), "0.00"));
            lbl_FormatZ->setText(zahlText(q->fieldByName(QStringLiteral("FORMATZ")).asDouble(), "0.00"));
            const double gewicht = q->fieldByName(QStringLiteral("GEWICHT")).asDouble();
            // The weight of the whole format is divided by the parts cut from it: a GEWICHT of 12
            // with 8 parts per format gives 1.5 per part. A count of 0 or null shows 0 and avoids
            // the division.
            lbl_Rohgewicht->setText(zahlText(tpf > 0 ? gewicht / tpf : 0, "#,##0.000"));
            if (_dataMaterial && mat > 0) {
                const TErgebnis<double> w = _dataMaterial->_Mat_Get_Materialwert(mat, tpf, 0);
                // A failed calculation is reported, and the label then falls back to 0. The rest
                // of the material data stays visible.
                _Ergebnis_Zeigen(w, QStringLiteral("T_dataMaterial._Mat_Get_Materialwert()"));
                lbl_Wert->setText(zahlText(w.wertOder(0), "0.00"));
            }
        }
        q->close();
        ta.festschreiben();
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFArtikel_Stueckliste._Material_Anzeigen()"),
                                    QStringLiteral("Problem beim Ermitteln der Materialdaten zum Stücklistenteil."),
                                    datenzugriff::fehlerText(e), &e);
    }
    // Filling the fields must not count as input. A flag left set would make the next
    // editingFinished write the displayed values back to the article.
    for (QLineEdit* e : {edt_MassX, edt_MassY, edt_Steg, edt_TeileProFormat})
        e->setModified(false);
}

// Writes one column of the current part's article row. The change belongs to the part itself, not
// to this position of the bill of materials. A failure is shown but not returned, so callers
// reread with _Material_Anzeigen to display what is really stored.
void TFArtikel_Stueckliste::materialSpeichern(const char* Feld, const QVariant& Wert)
{
    const QString teil = TeilNr();
    if (teil.isEmpty() || !_dataArtikel)
        return;
    _Ergebnis_Zeigen(_dataArtikel->_Stuecklistenteil_Material_Speichern(teil, QLatin1String(Feld), Wert),
                     QStringLiteral("TFArtikel_Stueckliste._Material_Speichern()"));
}

// Stores the number and rereads the panel. It makes no checks of its own: the type "K" and the
// material have to be tested beforehand, as the number field and _Material_Auswahl do.
void TFArtikel_Stueckliste::_Material_Setzen(int MaterialNr)
{
    materialSpeichern("MATERIALNR", MaterialNr);
    _Material_Anzeigen();
}

void TFArtikel_Stueckliste::_Material_Auswahl()
{
    if (TeilNr().isEmpty())
        return;
    if (TeilTyp() == QLatin1String("K")) {
        meldung(kKaufteilOhneMaterial);
        return;
    }
    int nr = 0;
    // A cancelled choice and a number that is not positive both end the command without a change.
    if (!_Materialliste_Auswahl(nr) || nr <= 0)
        return;
    if (!_dataMaterial || !_Ergebnis_Zeigen(_dataMaterial->_Material_Pruefen(nr)))
        return;
    _Material_Setzen(nr);
    // The dimensions usually follow a new material. Leaving X after typing runs
    // _Masse_Uebernehmen, which works out the parts per format.
    edt_MassX->setFocus();
}

void TFArtikel_Stueckliste::_Material_Loeschen()
{
    if (TeilNr().isEmpty()
        || !frage(QStringLiteral("Soll das Material des gewählten Stücklistenteils gelöscht werden?")))
        return;
    // No material is stored as 0, not as null; _Material_Anzeigen shows it as a blank number. The
    // two part dimensions are reset with it, each by its own write.
    materialSpeichern("MATERIALNR", 0);
    materialSpeichern("TEILEMASS1", 0.0);
    materialSpeichern("TEILEMASS2", 0.0);
    _Material_Anzeigen();
}

// Stores changed dimensions and derives the parts per format from them. The order matters: the
// dimensions are written first, then the count is computed from the fields, and the final reread
// shows both.
void TFArtikel_Stueckliste::_Masse_Uebernehmen()
{
    const int mat = edt_MaterialNr->text().trimmed().toInt();
    // Without a material there is no format to divide, so dimensions are not stored either.
    if (mat <= 0 || TeilNr().isEmpty())
        return;
    bool geaendert = false;
    const std::pair<QLineEdit*, const char*> felder[] = {
        {edt_MassX, "TEILEMASS1"}, {edt_MassY, "TEILEMASS2"}, {edt_Steg, "STEGBREITE_MM"}};
    for (const auto& [e, f] : felder) {
        bool da = false;
        const double v = zahlAus(e, &da);
        // Blank or unreadable input is skipped and the stored value stays. Clearing the flag after
        // the write keeps the second editingFinished, after Enter and then leaving the field, from
        // storing the same value again.
        if (da && e->isModified()) {
            materialSpeichern(f, v);
            e->setModified(false);
            geaendert = true;
        }
    }
    // With nothing changed the count is not recomputed. Otherwise just tabbing through the fields
    // would replace a count typed by hand.
    if (!geaendert || !_dataMaterial)
        return;
    const double x = zahlAus(edt_MassX);
    const double y = zahlAus(edt_MassY);
    const double steg = zahlAus(edt_Steg);
    // The web width is added to each dimension as the room a part needs. X 100, Y 50 and web 5 ask
    // for 105 by 55. A Y of 0 is passed on as 0 without the web, so it still reads as "no second
    // dimension".
    const TErgebnis<double> tpf = _dataMaterial->_Teile_Pro_Format(mat, x + steg, y > 0 ? y + steg : y);
    if (!_Ergebnis_Zeigen(tpf, QStringLiteral("T_dataMaterial._Teile_Pro_Format()")))
        return;
    materialSpeichern("TEILEPROFORMAT", *tpf);
    _Material_Anzeigen();
}

// --- the part's work plan --------------------------------------------------------------------

bool TFArtikel_Stueckliste::_Arbeitsplan_Speichern()
{
    // Stores the pending row of the work plan and shows a failure. The result tells callers
    // whether they may go on: the refresh button and the commands that append operations stop on
    // false, because rereading would close the query with the row still open.
    return _Zeilenspeicherung_Zeigen(_Listenzeile_Speichern(ibStArbeitsplan), ibStArbeitsplan,
                                     QStringLiteral("TFArtikel_Stueckliste._Arbeitsplan_Speichern()"));
}

// Rereads the plan of the current part and returns to the row that was selected. Any pending edit
// has to be stored or cancelled by the caller first, since the query is closed here.
void TFArtikel_Stueckliste::_Arbeitsplan_Anzeigen()
{
    const QString teil = TeilNr();
    // The row is remembered before closing, as its fields cannot be read afterwards. -1 means
    // there was no row, and the locate is then skipped.
    const int merken = ibStArbeitsplan->active() && !ibStArbeitsplan->isEmpty()
                           ? ibStArbeitsplan->fieldByName(QStringLiteral("NUMMER")).asInteger()
                           : -1;
    try {
        ibStArbeitsplan->close();
        // The old transaction is ended so that the query reopens in a new one and sees operations
        // that T_dataArbeitsplan has added or deleted in the meantime.
        transaktionFestschreiben(ta_Arbeitsplan);
        // With no part the query stays closed. The other commands test active() for this reason
        // before they touch a field.
        if (teil.isEmpty())
            return;
        ta_Arbeitsplan->start();
        ibStArbeitsplan->paramByName(QStringLiteral("cArtikelNr")).setAsString(teil);
        ibStArbeitsplan->open();
        if (merken > 0)
            ibStArbeitsplan->locate(QStringLiteral("NUMMER"), merken);
    } catch (const std::exception& e) {
        _Fehlermeldung_Dataset(ibStArbeitsplan, QStringLiteral("TFArtikel_Stueckliste._Arbeitsplan_Anzeigen()"),
                                            QStringLiteral("Problem beim Ermitteln des Arbeitsplans zum Stücklistenteil."),
                                            datenzugriff::fehlerText(e), &e);
    }
}

void TFArtikel_Stueckliste::_Arbeitsgaenge_Aus_Kostenstellenliste()
{
    const QString teil = TeilNr();
    if (teil.isEmpty()) {
        meldung(QStringLiteral("Arbeitsgang hinzufügen nicht möglich:\r\nEs ist kein Stücklistenteil vorhanden."));
        return;
    }
    // Stored before the choice is offered, because the plan is reread at the end of this command.
    if (!_Arbeitsplan_Speichern())
        return;
    // one operation per ticked cost centre
    QList<int> kostenstellen;
    for (const TKostenstelleGewaehlt& k : _Kostenstellen_Waehlen())
        kostenstellen << k.KostenstNr;
    if (kostenstellen.isEmpty())
        return;
    T_dataArbeitsplan ap;
    // Holds the last operation that was really added; it stays -1 if the first attempt fails.
    int nummer = -1;
    for (const int kost : kostenstellen) {
        if (kost < 0)
            continue;
        // the first failure is shown and ends the run
        const TErgebnis<int> neu = ap._Arbeitsgang_Anhaengen(teil, kost);
        if (!_Ergebnis_Zeigen(neu, QStringLiteral("T_dataArbeitsplan._Arbeitsgang_Anhaengen()")))
            break;
        nummer = *neu;
    }
    // Reread after a failure as well, since earlier operations of the same run are already stored.
    // If the second of three cost centres fails, the first one appears and is selected, and the
    // third is not tried.
    _Arbeitsplan_Anzeigen();
    if (nummer > 0)
        ibStArbeitsplan->locate(QStringLiteral("NUMMER"), nummer);
}

// Changes the cost centre of the current operation in place and takes over its operation text.
// Position, quantity and times are not touched.
void TFArtikel_Stueckliste::_Kostenstelle_Ersetzen()
{
    const QString teil = TeilNr();
    if (teil.isEmpty() || !ibStArbeitsplan->active() || ibStArbeitsplan->isEmpty())
        return;
    // the first ticked cost centre, the list's current row when none is ticked
    const QList<TKostenstelleGewaehlt> gewaehlt = _Kostenstellen_Waehlen();
    if (gewaehlt.isEmpty() || gewaehlt.first().KostenstNr < 0)
        return;
    const int kost = gewaehlt.first().KostenstNr;
    QVariant text;
    {
        // The block ends the short read transaction before the grid's row is put into edit mode.
        mv::db::Transaction t;
        t.setParams(datenzugriff::rcParameter());
        datenzugriff::gebunden(&t);
        TransaktionsWaechter ta(&t, TransaktionsBeginn::Neu);
        // coalesce turns a null text into an empty one. A cost centre without a text thus still
        // gives a valid value, and an invalid one is left to mean that no row was found.
        text = datenzugriff::wert(&t, QStringLiteral("select coalesce(k.ARBGANGTEXT, '') from KOSTENST k where k.KOSTENSTNR = :k"),
                                {{QStringLiteral("k"), kost}});
        ta.festschreiben();
    }
    // A row already being edited is kept in that state, so entries not yet stored are saved
    // together with the new cost centre.
    if (!ibStArbeitsplan->isEditing())
        ibStArbeitsplan->edit();
    ibStArbeitsplan->fieldByName(QStringLiteral("ARTIKELNR")).setAsString(teil);
    // operation text and cost centre only when the cost centre exists,
    // without its set-up default
    if (text.isValid()) {
        ibStArbeitsplan->fieldByName(QStringLiteral("ARBGANG")).setAsString(text.toString());
        ibStArbeitsplan->fieldByName(QStringLiteral("KOSTST")).setAsInteger(kost);
    }
    _Arbeitsplan_Speichern();
}

void TFArtikel_Stueckliste::_Arbeitsplan_Aus_Artikel()
{
    const QString teil = TeilNr();
    if (teil.isEmpty()) {
        meldung(QStringLiteral("Arbeitsplan aus Artikel hinzufügen nicht möglich:\r\nEs ist kein Stücklistenteil "
                               "vorhanden."));
        return;
    }
    QString vorlage;
    // The order of the conditions counts: the pending row is stored last, once an article has been
    // chosen. Cancelling the choice leaves the row as it was.
    if (!_Artikelliste_Auswahl(vorlage) || vorlage.trimmed().isEmpty() || !_Arbeitsplan_Speichern())
        return;
    T_dataArbeitsplan ap;
    _Ergebnis_Zeigen(ap._Arbeitsplan_Aus_Artikel_Anhaengen(teil, vorlage.trimmed()),
                     QStringLiteral("T_dataArbeitsplan._Arbeitsplan_Aus_Artikel_Anhaengen()"));
    // Runs whether or not the service succeeded, so the grid shows the stored state in either
    // case.
    _Arbeitsplan_Anzeigen();
}

void TFArtikel_Stueckliste::_Arbeitsgang_Loeschen()
{
    if (!ibStArbeitsplan->active() || ibStArbeitsplan->isEmpty())
        return;
    // Unsaved changes to the row are dropped before the question, so it names the stored
    // operation, cost centre and position. They stay dropped if the user then answers no.
    if (ibStArbeitsplan->isEditing())
        ibStArbeitsplan->cancel();
    if (!frage(QStringLiteral("Soll der Arbeitsgang '")
               + ibStArbeitsplan->fieldByName(QStringLiteral("ARBGANG")).asString()
               + QStringLiteral("'\r\n(Kostenstelle ")
               + ibStArbeitsplan->fieldByName(QStringLiteral("KOSTST")).asString() + QStringLiteral(", Position ")
               + ibStArbeitsplan->fieldByName(QStringLiteral("AGPOS")).asString()
               + QStringLiteral(") gelöscht werden?")))
        return;
    T_dataArbeitsplan ap;
    // Article number and NUMMER come from the plan row itself and not from TeilNr(), so the
    // operation named in the question is the one deleted.
    _Ergebnis_Zeigen(ap._Arbeitsgang_Loeschen(ibStArbeitsplan->fieldByName(QStringLiteral("ARTIKELNR")).asString(),
                                              ibStArbeitsplan->fieldByName(QStringLiteral("NUMMER")).asInteger()),
                     QStringLiteral("TFArtikel_Stueckliste._Arbeitsgang_Loeschen()"));
    _Arbeitsplan_Anzeigen();
}

// --- the list's menu ----------------------------------------------------------------------------

void TFArtikel_Stueckliste::_Position_Einfuegen()
{
    if (ArtikelNr.isEmpty() || !_dataArtikel)
        return;
    // an empty position at the next position number, quantity 1; the part
    // is typed into the grid, where the part check applies
    const TErgebnis<int> pos = _dataArtikel->_ART_STUECKLI_NEXTPOSNR(ArtikelNr);
    // *pos may be read just after this check; a failed result ends the command before anything is
    // created.
    if (!_Ergebnis_Zeigen(pos, QStringLiteral("T_dataArtikel._ART_STUECKLI_NEXTPOSNR")))
        return;
    const TErgebnis<int> nummer = _dataArtikel->_Stueckliste_Position_Anlegen(ArtikelNr, *pos);
    if (!_Ergebnis_Zeigen(nummer, QStringLiteral("TFArtikel_Stueckliste._Position_Einfuegen()")))
        return;
    // The position was created by the service, not through the grid's query, so the list must be
    // reread before positionFinden can select the new row by its NUMMER.
    _StuecklisteErmitteln_Liste();
    positionFinden(*nummer);
    // The cast gives null when the owner is not the article form; the page then works without this
    // step.
    if (auto* host = qobject_cast<TFArtikel*>(property("OwnerForm").value<QObject*>()))
        host->_Warengruppe_Automatisch_Setzen();
}

void TFArtikel_Stueckliste::_Stueckliste_Kopieren()
{
    // The service copies by article number from the stored data. Pending entries are therefore
    // saved first, and a failed save stops the copy so that no outdated state is passed on.
    if (ArtikelNr.isEmpty() || !_dataArtikel || !_Speichern())
        return;
    const QString ziel = kopieZielArtikel(this, 3);
    // An empty target means that no article was chosen, and nothing is copied.
    if (ziel.isEmpty())
        return;
    if (_Ergebnis_Zeigen(_dataArtikel->_StuecklisteKopieren(ArtikelNr, ziel),
                         QStringLiteral("T_dataArtikel._StuecklisteKopieren")))
        mv::vcl::messageDlg(QStringLiteral("Die Stückliste wurde kopiert."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
}
