/*
 * Runs the window for delivery notes to suppliers. It loads one note at a time through the
 * inherited head query and shows beside it the positions, the two RTF texts and the pallet
 * bookings. Changes to positions, pallets, supplier and haulier go through services with their own
 * transaction, after which the window renews its reading transaction and finds the row again by
 * its NUMMER. Unsaved head fields are therefore stored by _Kopf_Speichern before a command changes
 * the note or loads another. The flag m_laedt separates texts filled in by the program from texts
 * typed by the user, and m_palettenRichtung says whether a pallet booking is being entered.
 */
#include "purchasing/lieferantlieferschein/flieferscheinlieferant.h"

#include "core/forms/formdata.h"
#include "core/launcher/kopftextwahl.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/listenfenster.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/bereichszugriff.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/auftragspositionsauswahl.h"
#include "core/schnittstellen/lieferantenbewertungen.h"
#include "core/schnittstellen/schnittstellen.h"

#include <QBoxLayout>
#include <algorithm>
#include <QColor>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QPointer>
#include <QStringList>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/grid/columns.h"
#include "components/util/imagelist.h"
#include <QPixmap>
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/satzoeffnen.h"
#include "core/launcher/formularstarter.h"
#include "core/services/rtfhilfen.h"
#include "core/data/datenzugriff.h"
#include "purchasing/lieflief/liefliefpaletten.h"
#include "purchasing/lieferantlieferschein/fliefliefapl.h"
#include "core/globals.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/richtext/rtf.h"
#include "platform/text/format.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "purchasing/lieferantlieferschein/flieflisten.h"
#include "purchasing/lieferantlieferschein/fliefliefneu.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::knopfInZeile;

namespace {

// a position saved; the stock's question on negative stock asked, and saved
// again on "Ja"
TErgebnis<int> positionSpeichern(T_dataLiefLief& Dienst, const TLiefLiefPosition& Position)
{
    // The lambda sends the same position again with the answer as its flag, so Position must not
    // be changed between the two calls. The quoted name tells the helper which question belongs to
    // this save.
    return _Mit_Rueckfrage([&](bool ja) { return Dienst._Position_Speichern(Position, ja); },
                           QStringLiteral("T_dataLager._Lag_LagBeweg_Neu()"));
}

// an RTF text as rich text, any other as plain text
void texteditorFuellen(QTextEdit* Editor, const QString& Text)
{
    // Blanks in front of the RTF mark are ignored for the test alone; the text itself is handed on
    // uncut. Both forms have to be accepted because _Kopftext_Waehlen can store a chosen standard
    // text in the head as it stands, RTF or not.
    if (Text.trimmed().startsWith(QLatin1String("{\\rtf")))
        mv::richtext::setRtf(Editor->document(), Text);
    else
        Editor->setPlainText(Text);
}

// asks for the number of an article ("A") or material ("M") and reads its
// position values; false when none is given or it is not there (told)
bool teilErfragen(T_dataLiefLief* Daten, const QString& Titel, const QString& Art, const QString& Frage,
                  const QString& Fehlt, TLiefLiefPosition& p)
{
    // The caller's position is handed to the service only once a number was entered. The number is
    // trimmed first, so an entry of blanks counts as cancelled and ends without a message, while
    // an unknown number is told with the text in Fehlt.
    QString nr;
    if (!mv::vcl::inputQuery(Titel, Frage, nr) || nr.trimmed().isEmpty())
        return false;
    if (!Daten->_Teil_Lesen(Art, nr.trimmed(), p)) {
        mv::vcl::messageDlg(Fehlt, mv::vcl::MsgType::Warning, mv::vcl::mbCancel);
        return false;
    }
    return true;
}

} // namespace

// Turns the stored kind of a note into the label text and colour of the type box. An unknown or
// empty kind returns false and leaves Text and Farbe as they were, so a caller may use them only
// after true. _Lieferscheinart_Anzeigen relies on this and does not touch the label otherwise.
bool TFLieferscheinLieferant::Bannerdaten(const QString& Art, QString& Text, QColor& Farbe)
{
    const QString a = Art.trimmed();
    if (a == QLatin1String("Beistellteile")) {
        Text = QStringLiteral("Beistellteile / Sonstiges");
        Farbe = QColor(255, 255, 225);  // the tooltip background
    } else if (a == QLatin1String("Beistellteile_mit_Lagerbuchung")) {
        Text = QStringLiteral("Beistellteile mit Lagerbuchung");
        Farbe = QColor(255, 255, 132);
    } else if (a == QLatin1String("Ruecksendung_ohne_Lagerbuchung")) {
        Text = QStringLiteral("Rücksendung mit Lagerbuchung");
        Farbe = QColor(250, 128, 124);
    } else if (a == QLatin1String("Ruecksendung_mit_Lagerbuchung")) {
        Text = QStringLiteral("Rücksendung ohne Lagerbuchung");
        Farbe = QColor(252, 175, 173);
    } else {
        return false;
    }
    return true;
}

// Builds the whole window in code. The order matters: Beleg_Einrichten comes before the fields,
// ta_Positionen before the query that uses it, and the pallet panel last because its lists are
// read through ta_Positionen and its page is added to pc_Details. The database components are tied
// to their connection later, in FormCreate.
TFLieferscheinLieferant::TFLieferscheinLieferant(QWidget* owner) : TFBelegfenster(owner)
{
    Beleg_Einrichten(QStringLiteral("TFLieferscheinLieferant"), QStringLiteral("Lieferschein an Lieferant"),
                     QStringLiteral("LIEFKOPFLIEFERANT"), QStringLiteral("LIEFSCHNR"));
    // the toolbar below holds the note's own search field and steps
    Nummernleiste_Aus();
    ip_Kopf->SetCaption(QStringLiteral("Erfassen und bearbeiten Sie hier Lieferscheine an Lieferanten."));
    // the side pager: the note's archive group and its filing by the note number
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_Lieferschein_An_Lieferant;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DokuAblage_Active = true;
    // Runs at each refresh of the pager, which positionenLesen starts. Without a note nr is 0, and
    // the filing key, group number and group text are emptied, so the pager does not keep pointing
    // at the note shown before.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        const int nr = _Lieferschein_Vorhanden() ? LieferscheinNr() : 0;
        d->DokuAblage_IDStr = nr > 0 ? QString::number(nr) : QString();
        d->SetDMS_Gruppen_Nr(nr > 0 ? qry_Kopf->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger() : 0);
        d->SetDMS_Vorgang_Nr(-1);
        d->DMS_Gruppen_Text = nr > 0 ? QStringLiteral("Lieferschein an Lieferant: ") + QString::number(nr) : QString();
    };
    resize(1200, 800);
    dataLiefLief = new T_dataLiefLief(this);

    // the toolbar: search field, paging, new, delete, print
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Lieferschein-\nnummer"), this));
    edt_suchtxt = new QLineEdit(this);
    edt_suchtxt->setObjectName(QStringLiteral("edt_suchtxt"));
    edt_suchtxt->setMaximumWidth(120);
    leiste->addWidget(edt_suchtxt);
    btn_Liste =
        knopfInZeile(this, leiste, "btn_Liste", QStringLiteral("Liste F8"), QStringLiteral("Auswahlliste öffnen"));
    btn_Aktualisieren = knopfInZeile(this, leiste, "btn_Aktualisieren", QStringLiteral("Aktualisieren"),
                                     QStringLiteral("Anzeige aktualisieren"));
    BtNeu = knopfInZeile(this, leiste, "BtNeu", QStringLiteral("Neu"));
    BtLoeschen = knopfInZeile(this, leiste, "BtLoeschen", QStringLiteral("Löschen"));
    BtDrucken = knopfInZeile(this, leiste, "BtDrucken", QStringLiteral("Drucken"));
    BtRueck = knopfInZeile(this, leiste, "BtRueck", QStringLiteral("<"), QStringLiteral("Vorheriger Datensatz"));
    BtVor = knopfInZeile(this, leiste, "BtVor", QStringLiteral(">"), QStringLiteral("Nächster Datensatz"));
    leiste->addStretch(1);
    // Position 1 puts the bar behind the first item of the base window's layout. If that layout is
    // not a vertical box the bar stays out of the layout, though its buttons exist as children of
    // the window.
    if (auto* haupt = qobject_cast<QVBoxLayout*>(layout()))
        haupt->insertLayout(1, leiste);

    // the head
    mv::vcl::DBEdit* lieferant = Feld(QStringLiteral("LIEFERANT"), QStringLiteral("Lieferant"));
    // BtNeuClick finds this field by its object name to put the cursor there after a new note was
    // made, so the name must stay the same in both places.
    lieferant->setObjectName(QStringLiteral("dbLieferantenNr"));
    Feld(QStringLiteral("BESTELLNR"), QStringLiteral("Bestellnummer"));
    Feld(QStringLiteral("PROJEKTNR"), QStringLiteral("Kommisions-\nnummer"));
    Feld(QStringLiteral("BENUTZER"), QStringLiteral("Bearbeiter"));
    Feld(QStringLiteral("NAME"), QStringLiteral("Name"));
    Feld(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"));
    Feld(QStringLiteral("STRASSE"), QStringLiteral("Straße"));
    Feld(QStringLiteral("PLZ"), QStringLiteral("PLZ"));
    Feld(QStringLiteral("ORT"), QStringLiteral("Ort"));
    Feld(QStringLiteral("LAND"), QStringLiteral("Land"));
    Feld(QStringLiteral("BEMERKUNGINTERN"), QStringLiteral("Bemerkung (intern)"));
    // These head columns have no entry field among those above but still have to be written:
    // PLZ_ORT is put together in Pruefen, the two texts come from the editors on the second page.
    for (const char* s : {"PLZ_ORT", "VORSPANN", "NACHSPANN"})
        Spalte_Schreiben(QLatin1String(s));
    ip_LSTyp = new QGroupBox(QStringLiteral("Typ"), pnl_Felder);
    ip_LSTyp->setObjectName(QStringLiteral("ip_LSTyp"));
    auto* typ = new QVBoxLayout(ip_LSTyp);
    lbl_LSTyp = new QLabel(ip_LSTyp);
    lbl_LSTyp->setObjectName(QStringLiteral("lbl_LSTyp"));
    lbl_LSTyp->setAlignment(Qt::AlignCenter);
    // Without the automatic fill the label would not paint the background colour that
    // _Lieferscheinart_Anzeigen puts into its palette.
    lbl_LSTyp->setAutoFillBackground(true);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(16);
    schrift.setBold(true);
    lbl_LSTyp->setFont(schrift);
    typ->addWidget(lbl_LSTyp);
    if (auto* felder = qobject_cast<QFormLayout*>(pnl_Felder->layout())) {
        felder->addRow(ip_LSTyp);
        // the supplier and his address's first lines on the left, the rest
        // of the address, the remark and the type on the right
        fensterbau::zweiSpalten(felder, 7);
        felder->setContentsMargins(4, 4, 4, 4);
    }

    // positions
    ta_Positionen = fensterbau::transaktion(this, "ta_Positionen");
    qry_LiefposLieferant = new mv::db::Query(this);
    qry_LiefposLieferant->setObjectName(QStringLiteral("qry_LiefposLieferant"));
    qry_LiefposLieferant->setTransaction(ta_Positionen);
    // The two long texts are cut to 400 characters for the grid, so an editor must not take them
    // from here if it writes them back; _Text_Aendern reads the full text instead. The left joins
    // keep a position whose unit or head is not found. NUMMER is the key by which the rows are
    // found again, LIEFERSCHEINPOS the number printed in the first column and used for the order.
    qry_LiefposLieferant->setSql(
        QStringLiteral("select p.NUMMER, p.LIEFERSCHEINPOS, p.BESTNR, p.BESTPOS, p.AUFTRAGNR, p.POS, p.LMENGE, p.MEHNR, "
                       "m.MENG_EINH, p.ARTIKELART, p.ARTIKELNR, cast(substring(p.ARTIKELBEZ from 1 for 400) as "
                       "varchar(400)) as ARTIKELBEZ, cast(substring(p.BEARBEITUNG from 1 for 400) as varchar(400)) as "
                       "BEARBEITUNG, p.TERMIN, p.MENGE_ZURUECK, p.ERLEDIGT, p.GEWICHT, p.AUFART, "
                       // 0: the supplier has an evaluation of this note position, -1: none
                       // (the filter of LIEFBEWERT_ANZAHL: a supplier or position of 0 counts any)
                       "case when exists (select 1 from LIEFBEWERT b where b.NUMMER > 0 and (coalesce(k.LIEFERANT, 0) "
                       "= 0 or b.LIEFNR = k.LIEFERANT) and (coalesce(p.LIEFERSCHEINPOS, 0) = 0 or b.LIEFERSCHPOS = "
                       "p.LIEFERSCHEINPOS)) then 0 else -1 end as BERLIEFBEWERT from LIEFPOSLIEFERANT p "
                       "left outer join MENGEINH m on (m.NUMMER = p.MEHNR) left outer join LIEFKOPFLIEFERANT k on "
                       "(k.LIEFSCHNR = p.LIEFERSCHEINNR) where p.LIEFERSCHEINNR = :iLieferscheinNr "
                       "order by p.LIEFERSCHEINPOS"));
    ds_LiefposLieferant = new mv::db::DataSource(this);
    ds_LiefposLieferant->setDataSet(qry_LiefposLieferant);

    auto* seite = new QWidget(this);
    auto* v = new QVBoxLayout(seite);
    v->setContentsMargins(4, 4, 4, 4);
    auto* zeile = new QHBoxLayout;
    v->addLayout(zeile);
    BtFertAuftrag = knopfInZeile(seite, zeile, "BtFertAuftrag", QStringLiteral("+ Fert.-Auftrag (F3)"),
                                 QStringLiteral("Liste der Fertigungsaufträge"));
    btnKundAuftrag = knopfInZeile(seite, zeile, "btnKundAuftrag", QStringLiteral("+ Kundenauftrag (F4)"),
                                  QStringLiteral("Kunden-Auftrag zu Lieferschein hinzufügen"));
    btArtikelListe = knopfInZeile(seite, zeile, "btArtikelListe", QStringLiteral("+ Artikel (F5)"),
                                  QStringLiteral("Artikel aus Artikel-Liste hinzu"));
    BtMaterial_hinzu = knopfInZeile(seite, zeile, "BtMaterial_hinzu", QStringLiteral("+ Material (F6)"),
                                    QStringLiteral("Material aus Material-Liste hinzufügen."));
    btn_MengeAendern = knopfInZeile(seite, zeile, "btn_MengeAendern", QStringLiteral("Menge ändern"),
                                    QStringLiteral("Menge der markierten Lieferschein-Position ändern"));
    btnAllePosErledigt =
        knopfInZeile(seite, zeile, "btnAllePosErledigt", QStringLiteral("Alle Positionen erledigt setzen"),
                     QStringLiteral("Abhaken aller Lieferscheinpositionen\nund Eintragen der Sollstückzahlen"));
    BtPosLoeschen = knopfInZeile(seite, zeile, "BtPosLoeschen", QStringLiteral("Position löschen"),
                                 QStringLiteral("löschen der markierten Lieferschein-Position"));
    btLieferungen = knopfInZeile(seite, zeile, "btLieferungen", QStringLiteral("Rücklieferung"),
                                 QStringLiteral("Rück-Lieferungen vom Lieferanten"));
    zeile->addStretch(1);
    // scanner fields: order number and position of a production order, in a
    // row of their own under the commands (the row stays inside a small
    // screen's width)
    zeile = new QHBoxLayout;
    v->addLayout(zeile);
    zeile->addWidget(new QLabel(QStringLiteral("Auftrag"), seite));
    edBarcodeAuftragNr = new QLineEdit(seite);
    edBarcodeAuftragNr->setObjectName(QStringLiteral("edBarcodeAuftragNr"));
    edBarcodeAuftragNr->setMaximumWidth(90);
    zeile->addWidget(edBarcodeAuftragNr);
    zeile->addWidget(new QLabel(QStringLiteral("Pos.:"), seite));
    edBarcodeAufpos = new QLineEdit(seite);
    edBarcodeAufpos->setObjectName(QStringLiteral("edBarcodeAufpos"));
    edBarcodeAufpos->setMaximumWidth(50);
    zeile->addWidget(edBarcodeAufpos);
    zeile->addWidget(new QLabel(QStringLiteral("Modus [F2]:"), seite));
    lbModus = new QLabel(QStringLiteral("Tastatur"), seite);
    lbModus->setObjectName(QStringLiteral("lbModus"));
    lbModus->setToolTip(QStringLiteral(
        "bestimmte Tastatureingaben werden als Eingabe vom Scanner gewertet\nu. deshalb abgefangen.\nUm diese Zeichen "
        "verwenden zu können muß in den Textmodus umge-\nschalten werden (mit F2).\nMit F2 kann zwischen Textmodus u. "
        "Scannermodus umgeschalten werden."));
    zeile->addWidget(lbModus);
    zeile->addStretch(1);
    grdLiefposLieferant = fensterbau::gitter(seite, "grdLiefposLieferant", ds_LiefposLieferant,
                                             {{"LIEFERSCHEINPOS", QStringLiteral("Pos.")},
                                              {"BESTNR", QStringLiteral("Best.Nr.*")},
                                              {"BESTPOS", QStringLiteral("Best.~Pos.")},
                                              {"AUFTRAGNR", QStringLiteral("Auftrag~Nr.  *")},
                                              {"POS", QStringLiteral("A.~Pos.")},
                                              {"LMENGE", QStringLiteral("Menge")},
                                              {"MENG_EINH", QStringLiteral("Mengen-~einheit")},
                                              {"ARTIKELART", QStringLiteral("Art./~Mat.")},
                                              {"ARTIKELNR", QStringLiteral("Artikel-Nr.~Stückliste (F9)")},
                                              {"ARTIKELBEZ", QStringLiteral("Artikelbezeichnung (F2)")},
                                              {"BEARBEITUNG", QStringLiteral("Bearbeitung (F8)~bearbeiten (F2)")},
                                              {"TERMIN", QStringLiteral("Termin~(Änd.* )")},
                                              {"MENGE_ZURUECK", QStringLiteral("Menge~zurück *")},
                                              {"ERLEDIGT", QStringLiteral("erl.")},
                                              {"BERLIEFBEWERT", QStringLiteral("Lief.-~bewert. *")},
                                              {"GEWICHT", QStringLiteral("Gewicht")}},
                                             {QStringLiteral("NUMMER")});
    grdLiefposLieferant->SetDataCache(false);
    // the evaluation column's title carries the first title image
    {
        auto* bilder = new mv::comp::TImageList(this, 16, 16);
        bilder->setObjectName(QStringLiteral("il_Titel"));
        QPixmap leer(bilder->Width(), bilder->Height());
        leer.fill(Qt::transparent);
        // An image list index needs an image behind it, so a transparent one is added as image 0
        // before the column's title refers to it.
        bilder->Add(leer);
        // The column is looked up by field name, and a grid without it simply gets no title image.
        if (mv::comp::TwowDBGridColumn* c = grdLiefposLieferant->Columns().ColumnByName(QStringLiteral("BERLIEFBEWERT"))) {
            c->ImageList = bilder;
            c->TitleImageIndex = 0;
        }
    }
    v->addWidget(grdLiefposLieferant, 1);
    pc_Details->addTab(seite, QStringLiteral("Positionen"));
    Positionen_Eigene(seite);

    auto* texte = new QWidget(this);
    auto* tv = new QVBoxLayout(texte);
    tv->setContentsMargins(4, 4, 4, 4);
    auto* vorspannZeile = new QHBoxLayout;
    tv->addLayout(vorspannZeile);
    BtVospannListe = knopfInZeile(texte, vorspannZeile, "BtVospannListe", QStringLiteral("Vorspann"),
                                  QStringLiteral("bearbeiten mit F2 !"));
    vorspannZeile->addStretch(1);
    edVorspann = new QTextEdit(texte);
    edVorspann->setObjectName(QStringLiteral("edVorspann"));
    tv->addWidget(edVorspann);
    auto* nachspannZeile = new QHBoxLayout;
    tv->addLayout(nachspannZeile);
    btn_NachspannListe = knopfInZeile(texte, nachspannZeile, "btn_NachspannListe", QStringLiteral("Nachspann"),
                                      QStringLiteral("Bearbeiten mit Doppelklick oder Taste F2"));
    nachspannZeile->addStretch(1);
    edNachspann = new QTextEdit(texte);
    edNachspann->setObjectName(QStringLiteral("edNachspann"));
    tv->addWidget(edNachspann);
    pc_Details->addTab(texte, QStringLiteral("Vorspanntext / Nachspanntext"));
    pc_Details->show();

    // the texts are kept as RTF, as the standard texts and the printed note have them
    const auto text = [this](QTextEdit* e, const char* feld) {
        // Each change of a text is written into the head record at once, so Geaendert and
        // _Kopf_Speichern see it like any other field. Changes made while m_laedt is set come from
        // the program and are passed over; otherwise merely showing a note would put its head into
        // edit mode.
        connect(e, &QTextEdit::textChanged, this, [this, e, feld] {
            if (m_laedt || !_Lieferschein_Vorhanden())
                return;
            if (!qry_Kopf->isEditing())
                qry_Kopf->edit();
            // An emptied editor is stored as an empty string. Converting the empty document would
            // store an RTF frame without text, and the field would no longer look empty to code
            // that tests it.
            qry_Kopf->fieldByName(QLatin1String(feld))
                .setValue(e->document()->isEmpty() ? QString() : mv::richtext::toRtf(e->document()));
        });
    };
    text(edVorspann, "VORSPANN");
    text(edNachspann, "NACHSPANN");

    // Qt sends editingFinished on Enter and again when the field loses the focus. Comparing with
    // m_lieferantGespeichert, which texteLaden sets from the loaded head, lets an unchanged number
    // pass without calling the service a second time. Text that is not a whole number is ignored
    // here.
    connect(lieferant, &QLineEdit::editingFinished, this, [this, lieferant] {
        mv::vcl::guarded([this, lieferant] {
            if (!_Lieferschein_Vorhanden())
                return;
            bool ok = false;
            const int nr = lieferant->text().trimmed().toInt(&ok);
            if (!ok || nr == m_lieferantGespeichert)
                return;
            _Lieferant_Setzen(nr);
        });
    });
    connect(edt_suchtxt, &QLineEdit::returnPressed, this,
            [this] { mv::vcl::guarded([this] { _Lieferschein_Suchen(edt_suchtxt->text()); }); });
    // Ties a button to a member method without arguments. The method pointer is copied into the
    // lambda, since the parameter f is gone by the time the button is clicked.
    const auto klick = [this](QPushButton* b, void (TFLieferscheinLieferant::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(btn_Aktualisieren, &TFLieferscheinLieferant::BtAktualisierenClick);
    klick(BtNeu, &TFLieferscheinLieferant::BtNeuClick);
    klick(BtLoeschen, &TFLieferscheinLieferant::BtLoeschenClick);
    klick(BtDrucken, &TFLieferscheinLieferant::BtDruckenClick);
    klick(BtRueck, &TFLieferscheinLieferant::BtRueckClick);
    klick(BtVor, &TFLieferscheinLieferant::BtVorClick);
    klick(BtFertAuftrag, &TFLieferscheinLieferant::BtFertAuftragClick);
    klick(btnKundAuftrag, &TFLieferscheinLieferant::btnKundAuftragClick);
    klick(btArtikelListe, &TFLieferscheinLieferant::btArtikelListeClick);
    klick(BtMaterial_hinzu, &TFLieferscheinLieferant::BtMaterial_hinzuClick);
    klick(btn_MengeAendern, &TFLieferscheinLieferant::_Menge_Aendern);
    klick(btnAllePosErledigt, &TFLieferscheinLieferant::btnAllePosErledigtClick);
    klick(BtPosLoeschen, &TFLieferscheinLieferant::BtPosLoeschenClick);
    klick(btn_Liste, &TFLieferscheinLieferant::btn_ListeClick);
    klick(btLieferungen, &TFLieferscheinLieferant::btLieferungenClick);
    klick(BtVospannListe, &TFLieferscheinLieferant::BtVospannListeClick);
    klick(btn_NachspannListe, &TFLieferscheinLieferant::btn_NachspannListeClick);
    grdLiefposLieferant->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { _Menge_Aendern(); });
    };
    grdLiefposLieferant->OnTitleClick = [this](mv::comp::TwowCustomDBGrid&, const QString& spalte) {
        mv::vcl::guarded([this, spalte] { grdLiefposLieferantTitleButtonClick(spalte); });
    };
    // The function keys of the grid are caught in eventFilter, which checks that the event came
    // from this grid.
    grdLiefposLieferant->installEventFilter(this);
    // pop-up "ins Lager": the stock of the position's part beside the note
    auto* popup = new QMenu(grdLiefposLieferant);
    popup->setObjectName(QStringLiteral("pm_Positionen"));
    popup->addAction(QStringLiteral("ins Lager"), this, [this] { mv::vcl::guarded([this] { insLager1Click(); }); })
        ->setObjectName(QStringLiteral("insLager1"));
    grdLiefposLieferant->PopupMenu = popup;
    // Leaving the position field, by Enter or by moving on, starts the take-over, so a scanner
    // that ends its input with Enter needs no button.
    connect(edBarcodeAufpos, &QLineEdit::editingFinished, this,
            [this] { mv::vcl::guarded([this] { edBarcodeAufposExit(); }); });
    palettenpanelBauen();
}

void TFLieferscheinLieferant::FormCreate()
{
    // The position query needs its connection before anything below opens it, so this stands ahead
    // of the inherited FormCreate, which may already load a note.
    fensterbau::anbinden({ta_Positionen}, {qry_LiefposLieferant});
    TFBelegfenster::FormCreate();
    // The texts and type are shown only for a loaded note, but the positions are opened in both
    // cases: without a note that call empties the lists and switches the controls off.
    if (_Lieferschein_Vorhanden())
        _Lieferscheinart_Anzeigen();
    _Positionen_Oeffnen();
}

// --- the note ------------------------------------------------------------------------------------

bool TFLieferscheinLieferant::_Lieferschein_Vorhanden() const
{
    // A record just being inserted does not count as a note, since it has no number from the
    // database yet. The commands of this window use this test, directly or through LieferscheinNr,
    // before they work on the head.
    return qry_Kopf->active() && !qry_Kopf->isEmpty() && !Neuer_Satz();
}

// Gives -1 when no note is shown, so callers test for a value above 0 before they pass the number
// to a service.
int TFLieferscheinLieferant::LieferscheinNr() const
{
    if (!_Lieferschein_Vorhanden())
        return -1;
    return qry_Kopf->fieldByName(QStringLiteral("LIEFSCHNR")).asInteger();
}

QString TFLieferscheinLieferant::Lieferscheinart() const
{
    return _Lieferschein_Vorhanden() ? qry_Kopf->fieldByName(QStringLiteral("LIEFERSCHEINART")).asString().trimmed()
                                     : QString();
}

// Checks the head before it is saved and brings the derived column PLZ_ORT up to date. Returning
// false stops the saving.
bool TFLieferscheinLieferant::Pruefen()
{
    // a note is only made by "Neu" (its number comes from the database)
    if (Neuer_Satz()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte legen Sie einen Lieferschein mit \"Neu\" an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // Postcode and town are joined with one blank, and trimming removes it again when one of them
    // is missing: "12345" and "Musterstadt" give "12345 Musterstadt", an empty postcode gives
    // "Musterstadt". The field is written only when the result differs, so an unchanged address
    // does not switch the record to edit mode.
    const QString plzOrt = (qry_Kopf->fieldByName(QStringLiteral("PLZ")).asString() + QLatin1Char(' ')
                            + qry_Kopf->fieldByName(QStringLiteral("ORT")).asString())
                               .trimmed();
    if (qry_Kopf->fieldByName(QStringLiteral("PLZ_ORT")).asString() != plzOrt) {
        if (!qry_Kopf->isEditing())
            qry_Kopf->edit();
        qry_Kopf->fieldByName(QStringLiteral("PLZ_ORT")).setValue(plzOrt);
    }
    return true;
}

// True means that the caller may go on: either there was nothing to store or storing worked. False
// means that input is still unsaved, and callers then stop so that loading a note cannot throw it
// away.
bool TFLieferscheinLieferant::_Kopf_Speichern()
{
    if (!_Lieferschein_Vorhanden() || !Geaendert())
        return true;
    return Speichern();
}

// The common way to load a note, used for searching, paging and for reading the head again after a
// service changed it. False is returned both when the current head could not be saved, in which
// case that note stays, and when the number was not found, in which case the window is emptied.
bool TFLieferscheinLieferant::_Lieferschein_Suchen(const QString& Nummer)
{
    if (!_Kopf_Speichern())
        return false;
    bool ok = false;
    const int nr = Nummer.trimmed().toInt(&ok);
    edt_suchtxt->setText(Nummer.trimmed());
    // Text that is not a number is looked up as 0, so it ends in the not-found branch instead of
    // leaving the former note on the screen. The field itself keeps what the user typed.
    Laden(QString::number(ok ? nr : 0));
    if (!_Lieferschein_Vorhanden()) {
        // Loading with an empty key clears the head, and reading the positions afterwards clears
        // the two lists and switches the controls off.
        Laden(QString());
        _Positionen_Oeffnen();
        return false;
    }
    _Lieferscheinart_Anzeigen();
    _Positionen_Oeffnen();
    return true;
}

// Copies the parts of the head that no bound field shows into their controls: both texts, the
// haulier, and the supplier number used for comparison. m_laedt is held during the copy so that
// the editors' change signals do not write back into the head.
void TFLieferscheinLieferant::texteLaden()
{
    m_laedt = true;
    const bool da = _Lieferschein_Vorhanden();
    texteditorFuellen(edVorspann, da ? qry_Kopf->fieldByName(QStringLiteral("VORSPANN")).asString() : QString());
    texteditorFuellen(edNachspann, da ? qry_Kopf->fieldByName(QStringLiteral("NACHSPANN")).asString() : QString());
    m_lieferantGespeichert = da ? qry_Kopf->fieldByName(QStringLiteral("LIEFERANT")).asInteger() : 0;
    const int spedition = da ? qry_Kopf->fieldByName(QStringLiteral("SPEDITION_NUMMER")).asInteger() : 0;
    // An unknown haulier gives -1 from findData and falls back to entry 0, the blank one that
    // speditionenLaden puts first. Without that the box would show no entry.
    const int platz = dbcbSpedition->findData(spedition);
    dbcbSpedition->setCurrentIndex(platz < 0 ? 0 : platz);
    m_laedt = false;
}

// Brings everything that depends on the head, apart from the positions and pallets, in line with
// the loaded record. It has to be called after the head was loaded, because texteLaden also renews
// m_lieferantGespeichert, the value that the supplier field is compared with.
void TFLieferscheinLieferant::_Lieferscheinart_Anzeigen()
{
    texteLaden();
    if (!_Lieferschein_Vorhanden()) {
        zustandSetzen();
        return;
    }
    edt_suchtxt->setText(QString::number(LieferscheinNr()));
    QString text;
    QColor farbe;
    if (Bannerdaten(Lieferscheinart(), text, farbe)) {
        lbl_LSTyp->setText(text);
        QPalette p = lbl_LSTyp->palette();
        p.setColor(QPalette::Window, farbe);
        p.setColor(QPalette::WindowText, Qt::black);
        lbl_LSTyp->setPalette(p);
    }
    // The text page is the second one added, hence tab index 1. Its title turns black when either
    // editor holds more than blanks, which tells the user without opening the page that the note
    // has texts.
    const bool texte = !edVorspann->toPlainText().trimmed().isEmpty() || !edNachspann->toPlainText().trimmed().isEmpty();
    pc_Details->tabBar()->setTabTextColor(1, texte ? Qt::black : QColor(Qt::darkGray));
    zustandSetzen();
}

// Sets what can be used from the state of the two queries. It holds no state of its own, so it
// must run again after the head or the positions were read; otherwise buttons would still follow
// the former note.
void TFLieferscheinLieferant::zustandSetzen()
{
    const bool da = _Lieferschein_Vorhanden();
    pnl_Felder->setEnabled(da);
    pc_Details->setEnabled(da);
    BtLoeschen->setEnabled(da);
    BtDrucken->setEnabled(da);
    btn_Speichern->setEnabled(da && !Gesperrt());
    // The position commands depend on the query having a row, not just on a note being there: a
    // new note without positions offers the adding buttons but not deleting or changing a
    // quantity.
    const bool position = qry_LiefposLieferant->active() && !qry_LiefposLieferant->isEmpty();
    BtPosLoeschen->setEnabled(position);
    btLieferungen->setEnabled(position);
    btn_MengeAendern->setEnabled(position);
}

// Reads positions and pallets and then sets the controls, in that order, since zustandSetzen looks
// at the freshly opened query. The row cursor is lost, so callers remember NUMMER and locate it
// afterwards. Reading the pallets also drops a booking that is being entered; Positionen_Lesen
// avoids that.
void TFLieferscheinLieferant::_Positionen_Oeffnen()
{
    mv::vcl::WaitCursor sanduhr;
    positionenLesen();
    _Paletten_Lesen();
    zustandSetzen();
}

// Reads the positions in a new transaction, so that rows stored meanwhile by the services' own
// transaction become visible. The query is closed first because the transaction it reads in is
// ended next.
void TFLieferscheinLieferant::positionenLesen()
{
    qvFormData_ESB->ESB_Aktualisieren(1);
    qry_LiefposLieferant->close();
    transaktionFestschreiben(ta_Positionen);
    // Without a note the query stays closed. aktuellePosition and zustandSetzen check for that
    // state before they touch its fields.
    if (!_Lieferschein_Vorhanden())
        return;
    try {
        ta_Positionen->start();
        qry_LiefposLieferant->paramByName(QStringLiteral("iLieferscheinNr")).setValue(LieferscheinNr());
        qry_LiefposLieferant->open();
        edt_suchtxt->setText(QString::number(LieferscheinNr()));
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(qry_LiefposLieferant, QStringLiteral("TFLieferscheinLieferant._Positionen_Oeffnen()"),
                                              QStringLiteral("Problem beim Öffnen der Lieferpositionen"), &ex);
    }
}

// Reacts to a change reported from elsewhere. An empty key may concern this note too and is let
// through, while a key of another note is passed over once the base class has seen it.
void TFLieferscheinLieferant::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    TFBelegfenster::Aenderung_Gemeldet(Aenderung);
    if (!Aenderung.Schluessel.isEmpty() && Aenderung.Schluessel.trimmed() != Schluessel())
        return;
    // the head read again: its kind, texts and supplier shown with it
    if (_Lieferschein_Vorhanden() && !Geaendert())
        _Lieferscheinart_Anzeigen();
}

// Refreshes the positions and keeps the selected row. Unlike _Positionen_Oeffnen it leaves the
// pallet page alone, so a booking that is half typed there survives.
void TFLieferscheinLieferant::Positionen_Lesen()
{
    const int satz = aktuellePosition();
    positionenLesen();
    if (satz > 0)
        grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
    zustandSetzen();
}

// There is nothing left to write here, so the result is always true. The call serves to renew the
// list, for example before printing, and does nothing when the list is not open.
bool TFLieferscheinLieferant::_Positionen_Speichern()
{
    // every position is written by the service at once; the window's
    // reading transaction is renewed so the list shows what is stored
    if (ta_Positionen->active() && qry_LiefposLieferant->active()) {
        const int satz = aktuellePosition();
        _Positionen_Oeffnen();
        if (satz > 0)
            grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
    }
    return true;
}

// Returns the database key of the selected row, not the position number shown in the grid, and -1
// when the list is closed or empty. Callers compare with 0 before they use it.
int TFLieferscheinLieferant::aktuellePosition() const
{
    if (!qry_LiefposLieferant->active() || qry_LiefposLieferant->isEmpty())
        return -1;
    return qry_LiefposLieferant->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

// The short form makes a note without supplier (0), order number, project number or kind, and the
// result is the same as that of the long form.
int TFLieferscheinLieferant::_Neuer_Lieferscheinkopf()
{
    return _Neuer_Lieferscheinkopf(0, QString(), QString(), QString());
}

// Stores the open head first, since loading the new note would replace it. The result is the
// number of the new note, which is then the one shown, or -1 when saving or creating failed, in
// which case the former note stays.
int TFLieferscheinLieferant::_Neuer_Lieferscheinkopf(int LiefNr, const QString& BestellNr, const QString& ProjektNr,
                                                     const QString& Art)
{
    if (!_Kopf_Speichern())
        return -1;
    const TErgebnis<TNeuerLiefLiefKopf> neu = dataLiefLief->_Neuer_Lieferscheinkopf(LiefNr, BestellNr, ProjektNr, Art);
    // The result may be read through the arrow only after this test, because a failed one carries
    // no head.
    if (!_Ergebnis_Zeigen(neu, QStringLiteral("_Neuer_Lieferscheinkopf")))
        return -1;
    // made without the unknown supplier: told before the head is shown
    _Ergebnis_Zeigen(neu->Hinweis, QStringLiteral("TFLieferscheinLieferant"));
    const int nr = neu->Nr;
    Laden(QString::number(nr));
    _Lieferscheinart_Anzeigen();
    _Positionen_Oeffnen();
    return nr;
}

// Turns a map of column names into a position, so that different sources can hand over their rows
// without knowing the structure. The customer order list and the production order list both come
// in this way. It returns the key of the new position or -1, as the overload that does the saving
// does.
int TFLieferscheinLieferant::_Neue_LieferscheinPos(const QVariantMap& Werte)
{
    // The second name counts only when the first key is missing from the map, not when its value
    // is unusable. Missing, unreadable, zero and negative numbers all become -1: "3" gives 3, "0"
    // gives -1.
    const auto zahl = [&Werte](const char* a, const char* b = nullptr) {
        QVariant v = Werte.value(QLatin1String(a));
        if (!v.isValid() && b)
            v = Werte.value(QLatin1String(b));
        bool ok = false;
        const int n = v.toInt(&ok);
        return ok && n > 0 ? n : -1;
    };
    const auto text = [&Werte](const char* a, const char* b = nullptr) {
        QVariant v = Werte.value(QLatin1String(a));
        if (!v.isValid() && b)
            v = Werte.value(QLatin1String(b));
        return v.toString();
    };
    TLiefLiefPosition p;
    p.BESTNR = zahl("BESTNR");
    p.BESTPOS = zahl("BESTPOS");
    p.MEHNR = zahl("MEHNR");
    p.POS = zahl("AUFPOS", "POS");
    p.AUFTRAGNR = zahl("AUFTRAGNR");
    // MENGE wins whenever the key is there, even with the value 0; LMENGE is read only without it.
    // A missing or unreadable quantity becomes 0.
    p.LMENGE = Werte.contains(QStringLiteral("MENGE")) ? Werte.value(QStringLiteral("MENGE")).toDouble()
                                                       : Werte.value(QStringLiteral("LMENGE")).toDouble();
    p.ARTIKELBEZ = text("ARTIKELBEZ");
    p.ARTIKELNR = text("ARTIKELNR").trimmed();
    const QString art = text("ARTIKELART", "PREISART").trimmed();
    // The first letter decides, so a longer text is cut to it. Without a value the part counts as
    // an article ("A") and, below, the order as kind "F", the one for which the grid's title link
    // opens TFLagerAuf.
    p.ARTIKELART = art.isEmpty() ? QStringLiteral("A") : art.left(1);
    const QString aufart = text("AUFART").trimmed();
    p.AUFART = aufart.isEmpty() ? QStringLiteral("F") : aufart.left(1);
    const QVariant termin = Werte.value(QStringLiteral("TERMIN"));
    if (termin.isValid() && !termin.toString().trimmed().isEmpty()) {
        p.TERMIN = termin.toDateTime();
        // The conversion by QVariant does not know the German notation, so a text that fails there
        // is tried again as day.month.year and gets midnight as its time. If that fails too, the
        // date stays invalid and the position is saved without a usable one.
        if (!p.TERMIN.isValid()) {
            const QDate d = QDate::fromString(termin.toString().trimmed(), QStringLiteral("dd.MM.yyyy"));
            if (d.isValid())
                p.TERMIN = QDateTime(d, QTime(0, 0));
        }
    }
    const int nummer = _Neue_LieferscheinPos(p);
    // the numbers of the take-over go into the head once per note
    const QString bestell = text("BESTELLNR_ZUSATZ");
    const QString projekt = text("PROJEKTNR_ZUSATZ");
    // Remembers the note and the numbers last added, so that several positions of one order do not
    // add the same numbers again. With orders A, A, B taken over in a row, the service is called
    // for the first A and for B. It needs a stored position and at least one number that is not
    // blank.
    if (nummer > 0 && (!bestell.trimmed().isEmpty() || !projekt.trimmed().isEmpty())
        && (m_zusatzSchein != LieferscheinNr() || m_zusatzBestell != bestell || m_zusatzProjekt != projekt)) {
        m_zusatzSchein = LieferscheinNr();
        m_zusatzBestell = bestell;
        m_zusatzProjekt = projekt;
        // The service writes the numbers straight to the database, so the head is loaded again to
        // show them. Otherwise a later save would work with a record that does not have them.
        if (_Ergebnis_Zeigen(dataLiefLief->_Kopf_Nummern_Anhaengen(LieferscheinNr(), bestell, projekt),
                             QStringLiteral("TFLieferscheinLieferant.btnKundAuftragClick()")))
            _Lieferschein_Suchen(QString::number(LieferscheinNr()));
    }
    return nummer;
}

// The path on which every new position is stored. It works on a copy of the position, as the key
// and note number in it are overwritten: -1 marks it as new, and the note is the one on the
// screen, whatever the caller had filled in.
int TFLieferscheinLieferant::_Neue_LieferscheinPos(TLiefLiefPosition Position)
{
    if (!_Lieferschein_Vorhanden() || !_Kopf_Speichern())
        return -1;
    Position.NUMMER = -1;
    Position.LIEFERSCHEINNR = LieferscheinNr();
    const TErgebnis<int> nummer = positionSpeichern(*dataLiefLief, Position);
    _Ergebnis_Zeigen(nummer, QStringLiteral("TFLieferscheinLieferant._Neue_LieferscheinPos()"));
    // The list is read again even after a refused save, so it shows what is really stored, and the
    // result is tested only after that. Only a successful save has a key that the grid can be
    // moved to.
    _Positionen_Oeffnen();
    if (!nummer)
        return -1;
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), *nummer);
    return *nummer;
}

// Hands the new supplier to the service and loads the note again, because the service works on the
// stored head. The reload also runs after a refusal, so the fields then show the stored state. The
// note number is taken before saving and used to the end.
void TFLieferscheinLieferant::_Lieferant_Setzen(int LiefNr)
{
    const int nr = LieferscheinNr();
    if (nr <= 0 || !_Kopf_Speichern())
        return;
    _Ergebnis_Zeigen(dataLiefLief->_Lieferant_Uebernehmen(nr, LiefNr),
                     QStringLiteral("TFLieferscheinLieferant.LIEFERANTChange()"));
    _Lieferschein_Suchen(QString::number(nr));
}

// --- toolbar ---------------------------------------------------------------------------------------

void TFLieferscheinLieferant::BtAktualisierenClick()
{
    // Refreshing is the same as searching for the number in the search field. If another number
    // was typed there, that note is opened, and unsaved head fields are stored before.
    _Lieferschein_Suchen(edt_suchtxt->text());
}

// Asks for the kind of the note and makes one without a supplier; the cursor then goes to the
// supplier field, where leaving the field starts _Lieferant_Setzen. Saving comes before the
// dialog, so the user is not asked for a kind when the open note cannot be stored.
void TFLieferscheinLieferant::BtNeuClick()
{
    if (!_Kopf_Speichern())
        return;
    auto* dialog = mv::vcl::createForm<TFLiefLieferant_Neu>(this);
    dialog->showModal();
    // The choice is read while the dialog still exists, and only then is it freed. An empty choice
    // means that it was cancelled.
    const QString art = dialog->Gewaehlte_Art();
    dialog->free();
    if (art.isEmpty())
        return;
    if (_Neuer_Lieferscheinkopf(0, QString(), QString(), art) > 0) {
        if (auto* e = findChild<QLineEdit*>(QStringLiteral("dbLieferantenNr")))
            e->setFocus();
    }
}

void TFLieferscheinLieferant::BtLoeschenClick()
{
    const int nr = LieferscheinNr();
    if (nr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Soll der gesamte Lieferschein gelöscht werden?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    // Input not yet saved is dropped before the deletion. Otherwise the search further down would
    // first try to store the head of a note that may no longer be there.
    Abbrechen();
    // each position goes with its bookings reversed
    const TErgebnis<bool> geloescht = dataLiefLief->_Lieferschein_Loeschen(nr);
    // The order of the tests matters: the value may be read only when the call itself succeeded.
    // In both failing cases the note is loaded again, since the unsaved input was already dropped.
    if (!_Ergebnis_Zeigen(geloescht, QStringLiteral("TFLieferscheinLieferant.Loeschen()")) || !*geloescht) {
        _Lieferschein_Suchen(QString::number(nr));
        return;
    }
    edt_suchtxt->clear();
    // After the deletion the window is emptied step by step, head first, because the type box,
    // texts and positions take their state from it.
    Laden(QString());
    _Lieferscheinart_Anzeigen();
    _Positionen_Oeffnen();
}

// Moves one note back from the number in the search field, not from the loaded head, so a number
// typed there is the starting point. An empty answer means that there is no note to move to, and
// the current one stays.
void TFLieferscheinLieferant::BtRueckClick()
{
    if (!_dataGlobal)
        return;
    const TErgebnis<QString> nr = _dataGlobal->_Datensatz_Blaettern(2, QStringLiteral("LIEFKOPFLIEFERANT"),
                                                                    QStringLiteral("LIEFSCHNR"), edt_suchtxt->text().trimmed());
    if (_Hinweis_Zeigen(nr) && !nr->isEmpty())
        _Lieferschein_Suchen(*nr);
}

void TFLieferscheinLieferant::BtVorClick()
{
    if (!_dataGlobal)
        return;
    // The same call as in BtRueckClick with 3 instead of 2, which is what makes it go forward.
    const TErgebnis<QString> nr = _dataGlobal->_Datensatz_Blaettern(3, QStringLiteral("LIEFKOPFLIEFERANT"),
                                                                    QStringLiteral("LIEFSCHNR"), edt_suchtxt->text().trimmed());
    if (_Hinweis_Zeigen(nr) && !nr->isEmpty())
        _Lieferschein_Suchen(*nr);
}

// --- positions -----------------------------------------------------------------------------------

void TFLieferscheinLieferant::btArtikelListeClick()
{
    // An article is added in two questions, number and quantity; cancelling either one adds
    // nothing. The part's own values are in p before the quantity is asked for, so the service
    // does not need to look them up again.
    if (!_Lieferschein_Vorhanden())
        return;
    TLiefLiefPosition p;
    if (!teilErfragen(dataLiefLief, QStringLiteral("+ Artikel"), QStringLiteral("A"), QStringLiteral("Artikelnummer:"),
                      QStringLiteral("Artikel ist nicht vorhanden !"), p))
        return;
    QString menge = QStringLiteral("1");
    if (!mv::vcl::inputQuery(QStringLiteral("+ Artikel"), QStringLiteral("Menge:"), menge))
        return;
    // The text is read into p.LMENGE directly. Input that is no number ends the command with a
    // message, and the user has to start again with the article number.
    if (!mv::text::tryStrToFloat(menge, p.LMENGE)) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine gültige Menge ein."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    _Neue_LieferscheinPos(p);
}

void TFLieferscheinLieferant::BtMaterial_hinzuClick()
{
    if (!_Lieferschein_Vorhanden())
        return;
    TLiefLiefPosition p;
    if (!teilErfragen(dataLiefLief, QStringLiteral("+ Material"), QStringLiteral("M"),
                      QStringLiteral("Materialnummer:"), QStringLiteral("Material ist nicht vorhanden !"), p))
        return;
    // A material starts with quantity 0 and is not asked about; the real quantity is entered
    // afterwards with "Menge ändern". Setting it here also replaces anything that reading the
    // material put into the field.
    p.LMENGE = 0;
    _Neue_LieferscheinPos(p);
}

// Changes the quantity of the selected position, by button or double click on the grid. The
// position is read from the database rather than from the grid, since the whole record is written
// back and the grid holds shortened texts.
void TFLieferscheinLieferant::_Menge_Aendern()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    TLiefLiefPosition p;
    if (!dataLiefLief->_Position_Lesen(satz, p))
        return;
    QString menge = mv::text::formatFloat(QStringLiteral("0.00"), p.LMENGE);
    if (!mv::vcl::inputQuery(QStringLiteral("Menge ändern"), QStringLiteral("Menge:"), menge))
        return;
    double neu = 0;
    if (!mv::text::tryStrToFloat(menge, neu)) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine gültige Menge ein."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    p.LMENGE = neu;
    // The position keeps its key from reading, so the stored one is changed instead of a new one
    // being added. The question on negative stock can come up here as well.
    _Ergebnis_Zeigen(positionSpeichern(*dataLiefLief, p), QStringLiteral("TFLieferscheinLieferant._Neue_LieferscheinPos()"));
    _Positionen_Oeffnen();
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
}

// The key is taken before the question is shown, so the answer applies to the position that was
// selected when the button was pressed. Afterwards the list is read again without looking for a
// row, as this one is gone.
void TFLieferscheinLieferant::BtPosLoeschenClick()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("soll die Lieferscheinposition gelöscht werden ?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(dataLiefLief->_Position_Loeschen(satz), QStringLiteral("TFLieferscheinLieferant.Position_Loeschen()"));
    _Positionen_Oeffnen();
}

// The service handles the note as a whole, so the selected row plays no part in it. Its key is
// kept just to return to it after the list was read again, and is -1 for a note without positions.
void TFLieferscheinLieferant::btnAllePosErledigtClick()
{
    const int nr = LieferscheinNr();
    if (nr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("sollen alle Lieferscheinpositionen auf \"erledigt\" gesetzt werden ?\n\r(Dabei "
                                           "werden auch die entsprechenden Liefermengen automatisch eingetragen)"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    const int satz = aktuellePosition();
    _Ergebnis_Zeigen(dataLiefLief->_Alle_Positionen_Erledigt(nr),
                     QStringLiteral("TFLieferscheinLieferant.AllePositionenErledigt()"));
    _Positionen_Oeffnen();
    if (satz > 0)
        grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
}

// --- printing -------------------------------------------------------------------------------------

void TFLieferscheinLieferant::nachDemDruck(int ReportTag)
{
    // Sets the print date after a printout with report tag 1; the other reports leave it as it is.
    // The tag comes from the settings object of the report that was printed.
    const int nr = LieferscheinNr();
    if (ReportTag != 1 || nr <= 0)
        return;
    const auto& feld = qry_Kopf->fieldByName(QStringLiteral("DRUCKDATUM"));
    // A question is asked only when the note has a print date of another day. A first print has
    // none and a second print on the same day finds today's date, so both are stored without
    // asking; answering no keeps the old date.
    if (!feld.isNull() && feld.asDateTime().date() != QDate::currentDate()
        && mv::vcl::messageDlg(QStringLiteral("Das Druckdatum ist bereits gespeichert.\r\nSoll das Druckdatum mit dem neuen "
                                              "Datum überschrieben werden?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(dataLiefLief->_Druckdatum_Setzen(nr),
                     QStringLiteral("TFLieferscheinLieferant.RavePrintDialogReportAfterPrint()"));
}

// Stores the note, prepares the dialog and prints. Saving has to come first because the report is
// given the note number as a parameter and not the fields on the screen. An empty search field
// stops the command as well.
void TFLieferscheinLieferant::BtDruckenClick()
{
    const int nr = LieferscheinNr();
    if (nr <= 0 || edt_suchtxt->text().trimmed().isEmpty())
        return;
    if (!_Kopf_Speichern())
        return;
    _Positionen_Speichern();
    // The dialog is made once and kept for later prints. Its handlers therefore ask for the note
    // number when they run and do not capture the one of the first print. What changes from print
    // to print is set below this block.
    if (!RavePrintDialog) {
        RavePrintDialog = new TRavePrintDialog(this);
        RavePrintDialog->setObjectName(QStringLiteral("RavePrintDialog"));
        RavePrintDialog->SetReports({QStringLiteral("LieferscheinLieferant;1"), QStringLiteral("LieferscheinLieferantKopie;2"),
                                     QStringLiteral("LieferscheinBestellungLieferant;3"),
                                     QStringLiteral("LieferantenPostpaketschein;4"),
                                     QStringLiteral("LieferantenAdressaufkleber;5"), QStringLiteral("LiefLiefPostpaketschein;4"),
                                     QStringLiteral("LiefLiefAdressaufkleber;5"), QStringLiteral("LiefLiefArtikelEtikett;6")});
        RavePrintDialog->OnStarting = [this](TRavePrintDialog& d, bool&) {
            d.BereichName = QStringLiteral("Lieferantenlieferschein");
            d.BereichNummer = QString::number(LieferscheinNr());
        };
        RavePrintDialog->OnReportPrepare = [this](TRavePrintDialog&, mv::report::Project& projekt,
                                                  mv::report::ReportSystem&, TRaveReportSettingsObject*, bool&) {
            projekt.setParameter(QStringLiteral("LieferscheinNr"), QString::number(LieferscheinNr()));
            projekt.setParameter(QStringLiteral("LieferantNr"),
                                 QString::number(qry_Kopf->fieldByName(QStringLiteral("LIEFERANT")).asInteger()));
            // The article number is that of the selected position, so for a report that uses it
            // the row matters; a note without positions passes an empty text.
            projekt.setParameter(QStringLiteral("ArtikelNr"),
                                 qry_LiefposLieferant->active() && !qry_LiefposLieferant->isEmpty()
                                     ? qry_LiefposLieferant->fieldByName(QStringLiteral("ARTIKELNR")).asString()
                                     : QString());
        };
        RavePrintDialog->OnReportAfterPrint = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                     TRaveReportSettingsObject* objekt) {
            if (objekt)
                nachDemDruck(objekt->ReportTag);
        };
        // the archive names and marks the document before it is printed into it
        RavePrintDialog->_Archiv_Anbinden();
        // filing: the archive area's module by name takes the document and its index
        RavePrintDialog->OnAfterDokToDMS = [this](TRavePrintDialog&, mv::report::Project&, mv::report::ReportSystem&,
                                                  TRaveReportSettingsObject*, const QString& format,
                                                  const QString& ticket, const QString& datei, int klasse,
                                                  bool vorhanden) {
            const int nr = LieferscheinNr();
            // A document is filed only if the archive module is there, the file exists and a note
            // is shown. The index data are then collected from the database together with the text
            // of the type label.
            if (!_Bereichsmodul(QStringLiteral("TDM_DMS")) || !vorhanden || nr <= 0)
                return;
            QString felder, werte;
            int gruppe = -1;
            if (!dataLiefLief->_DMS_Indexdaten(nr, lbl_LSTyp->text(), format, felder, werte, gruppe))
                return;
            _Ergebnis_Zeigen(_Archiv_Nach_Ablage(ticket, datei, klasse, QString::number(nr), gruppe, felder, werte),
                             QStringLiteral("TDM_DMS"));
        };
        // Captures nothing from the window, since the data of the history entry all come in as
        // arguments.
        RavePrintDialog->OnHistorieAppend = [](QObject*, int n, const QString& aus, const QString& datei, const QString& art,
                                               const QString& satz, const QString& bearb, const QString& mail,
                                               const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(n, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    RavePrintDialog->ExportDateiname_Anhang = QString::number(nr);
    RavePrintDialog->SetHistorieDaten(QStringLiteral("TFLieferscheinLieferant"), QString::number(nr));
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(RavePrintDialog);
    RavePrintDialog->Print();
    // The print date may have been stored by nachDemDruck without touching the loaded head.
    // Loading the note again shows it, and the next print then compares with the right date.
    _Lieferschein_Suchen(QString::number(nr));
}

void TFLieferscheinLieferant::btn_ListeClick()
{
    int nr = 0;
    // The number is used only if the list reports a choice; after cancelling, the current note
    // stays as it is.
    if (_LiefscheinListeLieferant_Auswahl(this, nr))
        _Lieferschein_Suchen(QString::number(nr));
}

void TFLieferscheinLieferant::btLieferungenClick()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    auto* d = mv::vcl::createForm<TFLiefpos_Lief_zurueck>(this);
    // The window for returned goods works on the note number and the position number within the
    // note, not on the database key. Both have to be bound before it is shown.
    _Formularschluessel_Binden(d, TFormularSchluessel(QString::number(LieferscheinNr()),
                                                      qry_LiefposLieferant->fieldByName(QStringLiteral("LIEFERSCHEINPOS")).asString()));
    d->showModal();
    d->free();
    // the returned quantity and done flag are read again
    _Positionen_Oeffnen();
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
}

void TFLieferscheinLieferant::btnKundAuftragClick()
{
    // Takes positions of customer orders into the note, one by one through the map form of
    // _Neue_LieferscheinPos. Each goes through the full path of saving and reading the list again.
    if (!_Lieferschein_Vorhanden())
        return;
    const QString klasse = QStringLiteral("TFAufOffPos");
    // The check stands before the selection, so nothing is offered for choosing when the window is
    // not available to this command.
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    // the positions ticked and taken over ("Übernehmen"); none when cancelled
    const std::optional<QList<QVariantMap>> zeilen =
        Schnittstelle<IAuftragspositionsauswahl>().Offene_Positionen_Waehlen(this, 0, QString(), std::nullopt);
    for (const QVariantMap& a : zeilen.value_or(QList<QVariantMap>())) {
        // the order position's quantity not yet delivered
        const double offen = a.value(QStringLiteral("BMENGE")).toDouble() - a.value(QStringLiteral("LIEFMENGE")).toDouble();
        // The quantity is what is still open: ordered 10 and delivered 4 gives 6. AUFART "K" marks
        // a customer order, which makes the title link of AUFTRAGNR open TFAuftrag; without it the
        // default "F" would lead to the production order. The kind of price in the source is
        // handed over as the kind of article, and the order and project number go along for the
        // head.
        QVariantMap w{{QStringLiteral("AUFTRAGNR"), a.value(QStringLiteral("AUFTRAGNR"))},
                      {QStringLiteral("AUFPOS"), a.value(QStringLiteral("AUFPOS"))},
                      {QStringLiteral("AUFART"), QStringLiteral("K")},
                      {QStringLiteral("LMENGE"), offen != 0 ? offen : 0.0},
                      {QStringLiteral("MEHNR"), a.value(QStringLiteral("MEHNR"))},
                      {QStringLiteral("ARTIKELBEZ"), a.value(QStringLiteral("ARTIKELBEZ"))},
                      {QStringLiteral("ARTIKELNR"), a.value(QStringLiteral("ARTIKELNR"))},
                      {QStringLiteral("ARTIKELART"), a.value(QStringLiteral("PREISART"))},
                      {QStringLiteral("BESTELLNR_ZUSATZ"), a.value(QStringLiteral("BESTELLNR")).toString().trimmed()},
                      {QStringLiteral("PROJEKTNR_ZUSATZ"), a.value(QStringLiteral("PROJEKTNR")).toString().trimmed()}};
        // The first position that cannot be stored ends the loop. Those stored before it stay in
        // the note, since each one was saved on its own.
        if (_Neue_LieferscheinPos(w) <= 0) {
            mv::vcl::messageDlg(QStringLiteral("Fehler beim Hinzufügen einer Auftragsposition.\r\n"),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            break;
        }
    }
    _Positionen_Speichern();
}

void TFLieferscheinLieferant::BtFertAuftragClick()
{
    // Adds the position of a production order. The list is created by its class name from the
    // register, so this window does not depend on the class itself, and a name that is not
    // registered gives nothing to show.
    if (!_Lieferschein_Vorhanden())
        return;
    const QString klasse = QStringLiteral("TFLAufPList");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    mv::vcl::Form* liste = Formularregister().erzeugen(klasse, this);
    if (!liste)
        return;
    // a list window: shown modally as a plain window
    liste->setFormStyle(mv::vcl::FormStyle::Normal);
    // the list hands back the picked production order; its highlighted row
    // is the picked position (LAUFPOS by NUMMER), read before it is freed
    const bool gewaehlt = !_Auswahl_Modal(liste, false).Nummer.trimmed().isEmpty();
    QString zeile;
    // The key of the highlighted row is available only from a list window, so with another kind of
    // form zeile stays empty and nothing is taken over. It must be read before the form is freed.
    if (auto* l = qobject_cast<TFListenfenster*>(liste))
        zeile = l->Aktueller_Schluessel();
    liste->free();
    // Both are needed: a real choice and a row. The highlighted row alone would also be there
    // after the user cancelled.
    if (!gewaehlt || zeile.isEmpty())
        return;
    // An empty map means that the position could not be read. Otherwise its keys go through the
    // same conversion as those of a customer order.
    const QVariantMap w = dataLiefLief->_Fertigungsposition_Lesen(zeile.toInt());
    if (!w.isEmpty())
        _Neue_LieferscheinPos(w);
}

// --- positions by order number, work steps, parts list, title links ------------------------------

int TFLieferscheinLieferant::_Auftragsposition_Uebernehmen(int AuftragNr, int Pos)
{
    // Adds an order position known by its two numbers. It returns the key of the new position, or
    // -1 if no note is shown, the order position is not found or saving failed.
    if (!_Lieferschein_Vorhanden())
        return -1;
    TLiefLiefPosition p;
    if (!dataLiefLief->_Auftragsposition_Lesen(AuftragNr, Pos, p))
        return -1;
    return _Neue_LieferscheinPos(p);
}

// Takes over the order position entered in the two scanner fields. As long as one of them is empty
// nothing happens, so merely passing through the field does no harm.
void TFLieferscheinLieferant::edBarcodeAufposExit()
{
    const QString auftrag = edBarcodeAuftragNr->text().trimmed();
    const QString pos = edBarcodeAufpos->text().trimmed();
    if (auftrag.isEmpty() || pos.isEmpty())
        return;
    bool ok1 = false, ok2 = false;
    const int auftragNr = auftrag.toInt(&ok1);
    const int posNr = pos.toInt(&ok2);
    if (!ok1 || !ok2) {
        mv::vcl::messageDlg(QStringLiteral("Fehler beim Ermitteln der Auftragsdaten !"), mv::vcl::MsgType::Error,
                            mv::vcl::mbCancel);
        return;
    }
    // The fields are emptied before the take-over. Qt reports the end of editing on Enter and
    // again when the focus moves on; the second time the fields are empty and the position is not
    // added twice. After input that is no number they keep their text for correction.
    edBarcodeAuftragNr->clear();
    edBarcodeAufpos->clear();
    if (_Auftragsposition_Uebernehmen(auftragNr, posNr) > 0)
        grdLiefposLieferant->setFocus();
}

// Lets the user pick work steps of the position's article and stores the resulting text as its
// processing text. The dialog needs the article number before it is shown. The text replaces the
// former one through _Bearbeitung_Setzen, so the rest of the position is not written.
void TFLieferscheinLieferant::_Arbeitsgaenge_Auswaehlen()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    auto* d = mv::vcl::createForm<TFLiefLieferant_Apl>(this);
    d->_Artikel_Setzen(qry_LiefposLieferant->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed());
    const QString text = _Auswahl_Modal(d).Nummer;
    if (text.isEmpty())
        return;
    _Ergebnis_Zeigen(dataLiefLief->_Bearbeitung_Setzen(satz, text),
                     QStringLiteral("TFLieferscheinLieferant._Arbeitsgaenge_Auswaehlen()"));
    _Positionen_Oeffnen();
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
    grdLiefposLieferant->setFocus();
}

// Replaces the article number of the selected position by a part from the parts list of that
// article.
void TFLieferscheinLieferant::_Stuecklistenteil_Auswaehlen()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    const QString klasse = QStringLiteral("TFArtikelStueckliTeil");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    const QString teil =
        _Formular_Auswaehlen(klasse, this,
                             TFormularSchluessel(qry_LiefposLieferant->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed(),
                                                 QStringLiteral("1")))
            .Nummer.trimmed();
    // The selection can end in two ways without a part, an empty number or the word "Abbruch".
    // Without the second test that word would be stored as an article number.
    if (teil.isEmpty() || teil == QLatin1String("Abbruch"))
        return;
    TLiefLiefPosition p;
    if (!dataLiefLief->_Position_Lesen(satz, p))
        return;
    // The number alone is changed; description, quantity and the other values remain those read
    // from the stored position.
    p.ARTIKELNR = teil;
    _Ergebnis_Zeigen(positionSpeichern(*dataLiefLief, p), QStringLiteral("TFLieferscheinLieferant._Neue_LieferscheinPos()"));
    _Positionen_Oeffnen();
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
}

// A click on a column title acts on the selected row: it opens the record that the column refers
// to or starts editing the column. Columns not named here do nothing, and neither does an empty
// list.
void TFLieferscheinLieferant::grdLiefposLieferantTitleButtonClick(const QString& Spalte)
{
    if (aktuellePosition() <= 0)
        return;
    const auto text = [this](const char* feld) {
        return qry_LiefposLieferant->fieldByName(QLatin1String(feld)).asString().trimmed();
    };
    if (Spalte == QLatin1String("AUFTRAGNR")) {
        // Positions without an order hold no usable number here, as _Neue_LieferscheinPos sets -1
        // for it, so no window is opened for them. The kind of order decides between the two
        // windows.
        if (text("AUFTRAGNR").toInt() >= 1)
            _Satzfenster_Oeffnen(text("AUFART") == QLatin1String("F") ? QStringLiteral("TFLagerAuf") : QStringLiteral("TFAuftrag"),
                                 text("AUFTRAGNR"));
    } else if (Spalte == QLatin1String("BESTNR")) {
        if (text("BESTNR").toInt() > 0)
            _Satzfenster_Oeffnen(QStringLiteral("TFBestell"), text("BESTNR"));
    } else if (Spalte == QLatin1String("ARTIKELNR")) {
        // A window exists here for articles ("A") and materials ("M"); a position of any other
        // kind is not followed.
        if (!text("ARTIKELNR").isEmpty() && (text("ARTIKELART") == QLatin1String("A") || text("ARTIKELART") == QLatin1String("M")))
            _Satzfenster_Oeffnen(text("ARTIKELART") == QLatin1String("M") ? QStringLiteral("TFMatstamm")
                                                                          : QStringLiteral("TFArtikel"),
                                 text("ARTIKELNR"));
    } else if (Spalte == QLatin1String("MENGE_ZURUECK")) {
        btLieferungenClick();
    } else if (Spalte == QLatin1String("ARTIKELBEZ")) {
        _Text_Aendern(Spalte);
    } else if (Spalte == QLatin1String("BERLIEFBEWERT")) {
        _Lieferantenbewertung_Oeffnen();
    } else if (Spalte == QLatin1String("BEARBEITUNG") || Spalte == QLatin1String("TERMIN")) {
        _Bereich_Aendern(Spalte);
    }
}

// Edits the description or the processing text of one position. The two are stored differently:
// the description as part of the position, which may bring up the question on negative stock, the
// processing text by a service of its own. Any field name other than ARTIKELBEZ is treated as the
// processing text.
void TFLieferscheinLieferant::_Text_Aendern(const QString& Feld)
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    TLiefLiefPosition p;
    if (!dataLiefLief->_Position_Lesen(satz, p))
        return;
    const bool bezeichnung = Feld == QLatin1String("ARTIKELBEZ");
    // the whole text (the grid shows its beginning)
    QString text = bezeichnung ? p.ARTIKELBEZ
                               : datenzugriff::wert(datenzugriff::gebunden(dataLiefLief->ta_Exec),
                                                  QStringLiteral("select BEARBEITUNG from LIEFPOSLIEFERANT where NUMMER = :iNummer"),
                                                  {{QStringLiteral("iNummer"), satz}})
                                     .toString();
    const QString titel = bezeichnung ? QStringLiteral("Artikelbezeichnung") : QStringLiteral("Bearbeitung");
    // Nothing is stored or read again unless the editor is closed with OK. The focus returns to
    // the grid in both cases, so its function keys go on working.
    if (_Text_Bearbeiten(this, titel, titel, titel, nullptr, 0, nullptr, QString(), text) == mv::vcl::mrOk) {
        if (bezeichnung) {
            p.ARTIKELBEZ = text;
            _Ergebnis_Zeigen(positionSpeichern(*dataLiefLief, p),
                             QStringLiteral("TFLieferscheinLieferant._Neue_LieferscheinPos()"));
        } else {
            _Ergebnis_Zeigen(dataLiefLief->_Bearbeitung_Setzen(satz, text),
                             QStringLiteral("TFLieferscheinLieferant._Arbeitsgaenge_Auswaehlen()"));
        }
        _Positionen_Oeffnen();
        grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
    }
    grdLiefposLieferant->setFocus();
}

// Shows the supplier's evaluations for the selected note position. The window stays open beside
// this one, so its result cannot be waited for here.
void TFLieferscheinLieferant::_Lieferantenbewertung_Oeffnen()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    const QString klasse = QStringLiteral("TFLiefBewert");
    if (!_Bereichsfenster_Fuer_Befehl(klasse))
        return;
    const auto text = [this](const char* feld) {
        return qry_LiefposLieferant->fieldByName(QLatin1String(feld)).asString().trimmed();
    };
    // supplier, this note position as delivery position, no purchase order;
    // an article's kind, every kind for a material
    TBewertungsbereich bereich;
    bereich.LiefNr = qry_Kopf->fieldByName(QStringLiteral("LIEFERANT")).asString().trimmed();
    bereich.LieferschPos = text("LIEFERSCHEINPOS");
    bereich.Teilenummer = text("ARTIKELNR");
    // The kinds A, B, E and K are all looked up under "A". For any other kind, a material for
    // instance, the field keeps its initial value.
    if (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("E"), QStringLiteral("K")}.contains(
            text("ARTIKELART")))
        bereich.Kennzeichen = QStringLiteral("A");
    mv::vcl::Form* f = Schnittstelle<ILieferantenbewertungen>().Bewertungen_Zeigen(bereich);
    if (!f)
        return;
    // the evaluation column read again now and once the evaluations are closed
    const QPointer<TFLieferscheinLieferant> fenster(this);
    // The evaluations may be closed long after this method ended. The guarded pointer becomes null
    // if the note window has gone by then, and the list is read only if a note is still shown. The
    // key is copied, since the selected row may be another one by that time.
    connect(f, &QObject::destroyed, this, [fenster, satz] {
        if (fenster && fenster->_Lieferschein_Vorhanden())
            mv::vcl::guarded([&fenster, satz] {
                fenster->_Positionen_Oeffnen();
                fenster->grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
            });
    });
    _Positionen_Oeffnen();
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
}

// Decides whether the window may close. The pallet entry is looked at here because it is not part
// of the head, so the base class cannot know about it.
bool TFLieferscheinLieferant::closeQuery()
{
    // a pallet booking being typed is saved with the window; one with
    // nothing typed is dropped, a refused one keeps the window open
    if (m_palettenRichtung != 0 && LieferscheinNr() > 0) {
        const QString anzahl = edPalettenAnzahl->text().trimmed();
        // A lone sign counts as nothing typed, because palettenEingabe puts it there itself: after
        // a click on "Abgang" the field holds "-" without any input from the user. A chosen kind
        // of pallet or a remark makes it a real entry.
        const bool leer = (anzahl.isEmpty() || anzahl == QLatin1String("-") || anzahl == QLatin1String("+"))
                          && cbPalettenart->currentData().toInt() == 0 && edPalettenBemerkung->text().trimmed().isEmpty();
        if (leer)
            m_palettenRichtung = 0;
        else {
            btPaletten_SpeichernClick();
            // The saving method returns nothing; its success shows in m_palettenRichtung, which
            // reading the pallets sets back to 0. If it is still set the booking was refused, and
            // the window stays open with the input.
            if (m_palettenRichtung != 0)
                return false;
        }
    }
    return TFBelegfenster::closeQuery();
}

void TFLieferscheinLieferant::BtVospannListeClick() { _Kopftext_Waehlen(false); }

void TFLieferscheinLieferant::btn_NachspannListeClick() { _Kopftext_Waehlen(true); }

// Fetches a standard text into the note, as header or as footer, and stores the head at once. The
// selection gives just the number of the text; the text itself is read here from the matching
// table.
void TFLieferscheinLieferant::_Kopftext_Waehlen(bool Nachspann)
{
    if (!_Lieferschein_Vorhanden())
        return;
    TKopftextWahl wahl;
    if (!_Kopftext_Auswaehlen(this, Nachspann, wahl))
        return;
    const int nummer = wahl.Nummer;
    const bool davor = wahl.Davor;
    QString gewaehlt;
    try {
        const QVariant v = datenzugriff::wert(
            datenzugriff::gebunden(dataLiefLief->ta_Exec),
            Nachspann ? QStringLiteral("select NACHSPANNTEXT from NACHSPAN where NUMMER = :iNachspannNummer")
                      : QStringLiteral("select VORSPANNTEXT from VORSPANN where NUMMER = :iNUMMER"),
            {{Nachspann ? QStringLiteral("iNachspannNummer") : QStringLiteral("iNUMMER"), nummer}});
        // A standard text that is not found or has no content changes nothing, and the text in the
        // note stays.
        if (!v.isValid() || v.isNull())
            return;
        gewaehlt = v.toString();
        // a header replaces the old one; a footer is joined with the one
        // there, an empty line between
        QTextEdit* editor = Nachspann ? edNachspann : edVorspann;
        QString neu = gewaehlt;
        // Joining is needed only for a footer that already has content; an empty one simply takes
        // the new text. A plain text is first converted, as the joining works with RTF. Davor
        // decides whether the new text goes before (1) or after (0) the old one, and it has no
        // effect on a header.
        if (Nachspann && !editor->document()->isEmpty()) {
            QString quelle = gewaehlt;
            if (!quelle.trimmed().startsWith(QLatin1String("{\\rtf"))) {
                QTextDocument d;
                d.setPlainText(quelle);
                quelle = mv::richtext::toRtf(&d);
            }
            _RTF_Texte_Verbinden(editor, quelle, davor ? 1 : 0, neu);
        }
        // The editor is filled without its change handler, and the field gets the joined text
        // directly below. This keeps the text as it was joined, where the handler would store the
        // editor's own conversion of it.
        m_laedt = true;
        texteditorFuellen(editor, neu);
        m_laedt = false;
        if (!qry_Kopf->isEditing())
            qry_Kopf->edit();
        qry_Kopf->fieldByName(Nachspann ? QStringLiteral("NACHSPANN") : QStringLiteral("VORSPANN")).setValue(neu);
    } catch (const std::exception& e) {
        // An error may come up between setting and clearing the flag. If it stayed set, the
        // editors' changes would no longer reach the head and typed text would be lost.
        m_laedt = false;
        mv::vcl::messageDlg((Nachspann ? QStringLiteral("Problem beim Zuweisen des Nachspanntextes.")
                                       : QStringLiteral("Problem beim Zuweisen des Vorspanntextes."))
                                + QStringLiteral("\r\n") + QString::fromUtf8(e.what()),
                            mv::vcl::MsgType::Error, mv::vcl::mbOK);
        return;
    }
    _Kopf_Speichern();
}

void TFLieferscheinLieferant::insLager1Click()
{
    // Opens the stock for the part of the selected position. Article number and kind are passed
    // together, and a position without a number opens nothing.
    if (aktuellePosition() <= 0)
        return;
    const QString teil = qry_LiefposLieferant->fieldByName(QStringLiteral("ARTIKELNR")).asString().trimmed();
    if (!teil.isEmpty())
        _Lager_Oeffnen(teil, qry_LiefposLieferant->fieldByName(QStringLiteral("ARTIKELART")).asString().trimmed());
}

// Sets the date or the processing text for a range of positions in one go. The range is given in
// position numbers as shown in the grid, not in database keys.
void TFLieferscheinLieferant::_Bereich_Aendern(const QString& Spalte)
{
    const int nr = LieferscheinNr();
    const int satz = aktuellePosition();
    if (nr <= 0 || satz <= 0)
        return;
    // the range offered: the first and the last position of the note
    int erste = 0, letzte = 0;
    // 0 stands for "no position seen yet", so the first row sets erste and the later ones can only
    // lower it. Positions 3, 5 and 2 give 3, 3, 2 for erste and 3, 5, 5 for letzte.
    for (qry_LiefposLieferant->first(); !qry_LiefposLieferant->eof(); qry_LiefposLieferant->next()) {
        const int p = qry_LiefposLieferant->fieldByName(QStringLiteral("LIEFERSCHEINPOS")).asInteger();
        erste = erste == 0 ? p : std::min(erste, p);
        letzte = std::max(letzte, p);
    }
    // The loop leaves the query at its end. The selected row has to be found again before its date
    // or text is read as the suggestion for the dialog.
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
    if (Spalte == QLatin1String("TERMIN")) {
        QDateTime termin = qry_LiefposLieferant->fieldByName(QStringLiteral("TERMIN")).asDateTime();
        if (!_Termin_Aendern(erste, letzte, termin))
            return;
        mv::vcl::WaitCursor sanduhr;
        _Ergebnis_Zeigen(dataLiefLief->_Termin_Bereich_Setzen(nr, erste, letzte, termin),
                         QStringLiteral("TFLieferscheinLieferant.grdLiefposLieferantTitleButtonClick()"));
    } else {
        auto* d = mv::vcl::createForm<TFBearbeitungAendern>(this);
        d->_Bereich_Setzen(erste, letzte);
        d->_Text_Setzen(qry_LiefposLieferant->fieldByName(QStringLiteral("BEARBEITUNG")).asString());
        // the text as number, the range as name and addition
        const TAuswahl a = _Auswahl_Modal(d);
        const QString text = a.Nummer;
        // The dialog can hand back three texts, and the range comes as two of them. They replace
        // the range offered, so the user can narrow it down to a few positions.
        const int von = a.Name.toInt();
        const int bis = a.Zusatz.toInt();
        // An empty text is treated like a cancelled dialog, so a range of processing texts cannot
        // be emptied this way.
        if (!a.Gewaehlt || text.isEmpty())
            return;
        _Ergebnis_Zeigen(dataLiefLief->_Bearbeitung_Bereich_Setzen(nr, von, bis, text),
                         QStringLiteral("TFLieferscheinLieferant.grdLiefposLieferantTitleButtonClick()"));
    }
    _Positionen_Oeffnen();
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
}

// Gives the grid its function keys. True keeps a handled key from the grid; a key without an
// action, or F2 and F8 in another column, goes on to the base class. The keys are those named on
// the buttons and in the column titles.
bool TFLieferscheinLieferant::eventFilter(QObject* Objekt, QEvent* Ereignis)
{
    if (Objekt == grdLiefposLieferant && Ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(Ereignis)->key();
        void (TFLieferscheinLieferant::*aktion)() = nullptr;
        switch (taste) {
        case Qt::Key_F3: aktion = &TFLieferscheinLieferant::BtFertAuftragClick; break;
        case Qt::Key_F4: aktion = &TFLieferscheinLieferant::btnKundAuftragClick; break;
        case Qt::Key_F5: aktion = &TFLieferscheinLieferant::btArtikelListeClick; break;
        case Qt::Key_F6: aktion = &TFLieferscheinLieferant::BtMaterial_hinzuClick; break;
        case Qt::Key_F9: aktion = &TFLieferscheinLieferant::_Stuecklistenteil_Auswaehlen; break;
        case Qt::Key_F2: {
            // the description and the processing text in the text editor
            const mv::comp::TwowDBGridColumn* spalte =
                grdLiefposLieferant->Columns().ColumnAtPosition(grdLiefposLieferant->CellCursorColumn());
            // F2 opens the editor in these two columns alone. The field name is copied before the
            // call because the list is read again inside it.
            if (spalte && (spalte->FieldName() == QLatin1String("ARTIKELBEZ")
                           || spalte->FieldName() == QLatin1String("BEARBEITUNG"))) {
                const QString feld = spalte->FieldName();
                mv::vcl::guarded([this, feld] { _Text_Aendern(feld); });
                return true;
            }
            break;
        }
        case Qt::Key_F8: {
            const mv::comp::TwowDBGridColumn* spalte =
                grdLiefposLieferant->Columns().ColumnAtPosition(grdLiefposLieferant->CellCursorColumn());
            if (spalte && spalte->FieldName() == QLatin1String("BEARBEITUNG"))
                aktion = &TFLieferscheinLieferant::_Arbeitsgaenge_Auswaehlen;
            break;
        }
        default: break;
        }
        // The keys call the same methods as the buttons, so the checks for a shown note or a
        // selected row sit in those methods and are not repeated here.
        if (aktion) {
            mv::vcl::guarded([this, aktion] { (this->*aktion)(); });
            return true;
        }
    }
    return TFBelegfenster::eventFilter(Objekt, Ereignis);
}

// --- pallets --------------------------------------------------------------------------------------

void TFLieferscheinLieferant::palettenpanelBauen()
{
    // The group box gets its final place further down, where the layout of the pallet page takes
    // it over and makes the page its parent. Since that page belongs to pc_Details, zustandSetzen
    // switches it off together with the others when no note is shown.
    ip_Paletten = new QGroupBox(QStringLiteral("Paletten"), pnl_Felder);
    ip_Paletten->setObjectName(QStringLiteral("ip_Paletten"));
    auto* v = new QVBoxLayout(ip_Paletten);
    auto* schuldner = new QHBoxLayout;
    schuldner->addWidget(new QLabel(QStringLiteral("Palettenschuldner ist Lieferant "), ip_Paletten));
    schuldner->addWidget(new QLabel(QStringLiteral("oder Spedition:"), ip_Paletten));
    dbcbSpedition = new QComboBox(ip_Paletten);
    dbcbSpedition->setObjectName(QStringLiteral("dbcbSpedition"));
    schuldner->addWidget(dbcbSpedition, 1);
    v->addLayout(schuldner);
    grdPaletten = new QTableWidget(0, 3, ip_Paletten);
    grdPaletten->setObjectName(QStringLiteral("grdPaletten"));
    grdPaletten->setHorizontalHeaderLabels({QStringLiteral("Anzahl"), QStringLiteral("Palettenart"), QStringLiteral("Bemerkung")});
    grdPaletten->horizontalHeader()->setStretchLastSection(true);
    grdPaletten->verticalHeader()->hide();
    grdPaletten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPaletten->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPaletten->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPaletten->setMaximumHeight(120);
    v->addWidget(grdPaletten);
    // the booking being entered
    auto* eingabe = new QHBoxLayout;
    edPalettenAnzahl = new QLineEdit(ip_Paletten);
    edPalettenAnzahl->setObjectName(QStringLiteral("edPalettenAnzahl"));
    edPalettenAnzahl->setMaximumWidth(60);
    cbPalettenart = new QComboBox(ip_Paletten);
    cbPalettenart->setObjectName(QStringLiteral("cbPalettenart"));
    edPalettenBemerkung = new QLineEdit(ip_Paletten);
    edPalettenBemerkung->setObjectName(QStringLiteral("edPalettenBemerkung"));
    // The field itself limits the remark to 40 characters, so a longer one cannot be typed.
    edPalettenBemerkung->setMaxLength(40);
    eingabe->addWidget(edPalettenAnzahl);
    eingabe->addWidget(cbPalettenart);
    eingabe->addWidget(edPalettenBemerkung, 1);
    v->addLayout(eingabe);
    // the note on the outgoing pallets beside the commands
    auto* knoepfe = new QHBoxLayout;
    btPaletteLoeschen = knopfInZeile(ip_Paletten, knoepfe, "btPaletteLoeschen", QStringLiteral("Löschen"),
                                     QStringLiteral("Palette löschen"));
    btPaletten_Speichern = knopfInZeile(ip_Paletten, knoepfe, "btPaletten_Speichern", QStringLiteral("Speichern"),
                                        QStringLiteral("Paletten speichern"));
    btPalette_Zugang = knopfInZeile(ip_Paletten, knoepfe, "btPalette_Zugang", QStringLiteral("Zugang"),
                                    QStringLiteral("Palette als Zugang buchen"));
    btPalette_Neu = knopfInZeile(ip_Paletten, knoepfe, "btPalette_Neu", QStringLiteral("Abgang"),
                                 QStringLiteral("Palette als Abgang buchen"));
    knoepfe->addWidget(new QLabel(QStringLiteral("Palettenabgang wird negativ verbucht."), ip_Paletten));
    v->addLayout(knoepfe);
    // the pallets on their page: the head's fields and the positions keep
    // their room on a small screen
    auto* palettenSeite = new QWidget(this);
    palettenSeite->setObjectName(QStringLiteral("ts_Paletten"));
    auto* ps = new QVBoxLayout(palettenSeite);
    ps->setContentsMargins(4, 4, 4, 4);
    ps->addWidget(ip_Paletten);
    ps->addStretch(1);
    pc_Details->addTab(palettenSeite, QStringLiteral("Paletten"));

    speditionenLaden();
    const auto klick = [this](QPushButton* b, void (TFLieferscheinLieferant::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { mv::vcl::guarded([this, f] { (this->*f)(); }); });
    };
    klick(btPaletteLoeschen, &TFLieferscheinLieferant::btPaletteLoeschenClick);
    klick(btPaletten_Speichern, &TFLieferscheinLieferant::btPaletten_SpeichernClick);
    klick(btPalette_Zugang, &TFLieferscheinLieferant::btPalette_ZugangClick);
    klick(btPalette_Neu, &TFLieferscheinLieferant::btPalette_NeuClick);
    // The signal for a choice by the user is used here on purpose: setCurrentIndex in texteLaden
    // does not send it, so loading a note does not start saving the haulier.
    connect(dbcbSpedition, qOverload<int>(&QComboBox::activated), this, [this](int) {
        mv::vcl::guarded([this] { _Spedition_Setzen(dbcbSpedition->currentData().toInt()); });
    });
    connect(edPalettenAnzahl, &QLineEdit::returnPressed, this,
            [this] { mv::vcl::guarded([this] { btPaletten_SpeichernClick(); }); });
}

// Fills the boxes for haulier and kind of pallet. Both start with a blank entry of value 0, which
// means "none" and is the entry that texteLaden falls back to and closeQuery tests for.
void TFLieferscheinLieferant::speditionenLaden()
{
    dbcbSpedition->clear();
    dbcbSpedition->addItem(QString(), 0);
    cbPalettenart->clear();
    cbPalettenart->addItem(QString(), 0);
    try {
        mv::db::Transaction* t = datenzugriff::gebunden(ta_Positionen);
        // The guard joins a transaction that is already running or starts one, and it is confirmed
        // only after both lists were read. After an error the boxes keep what was read up to then,
        // and the window still opens.
        TransaktionsWaechter ta(t, TransaktionsBeginn::StartenOderBeitreten);
        auto q = datenzugriff::abfrage(t, QStringLiteral("select NAME, NUMMER from SPEDITION order by NAME"));
        q->open();
        for (; !q->eof(); q->next())
            dbcbSpedition->addItem(q->field(0).asString(), q->field(1).asInteger());
        q->close();
        auto a = datenzugriff::abfrage(t, QStringLiteral("select BEZEICHNUNG, NUMMER from PALETTENART order by NUMMER"));
        a->open();
        for (; !a->eof(); a->next())
            cbPalettenart->addItem(a->field(0).asString(), a->field(1).asInteger());
        a->close();
        ta.festschreiben();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLieferscheinLieferant.FormCreate()"),
                                        QStringLiteral("Problem beim Öffnen der Speditionen und Palettenarten."),
                                        QString::fromUtf8(ex.what()), &ex);
    }
}

// Shows the bookings of the note and puts the entry line back to rest. Clearing m_palettenRichtung
// here is what ends an entry, so this runs after a successful booking and after each change of
// note.
void TFLieferscheinLieferant::_Paletten_Lesen()
{
    grdPaletten->setRowCount(0);
    m_palettenRichtung = 0;
    edPalettenAnzahl->clear();
    edPalettenBemerkung->clear();
    const int nr = LieferscheinNr();
    int anzahl = 0;
    if (nr > 0) {
        try {
            const QList<liefliefpaletten::TPalettenbuchung> buchungen =
                liefliefpaletten::_Paletten_Lesen(datenzugriff::gebunden(dataLiefLief->ta_Exec), nr);
            for (const auto& b : buchungen) {
                const int zeile = grdPaletten->rowCount();
                grdPaletten->insertRow(zeile);
                auto* menge = new QTableWidgetItem(QString::number(b.Anzahl));
                // The key of the booking is kept with the first cell, where btPaletteLoeschenClick
                // looks for it. A row without this item could not be deleted.
                menge->setData(Qt::UserRole, b.Nummer);
                grdPaletten->setItem(zeile, 0, menge);
                grdPaletten->setItem(zeile, 1, new QTableWidgetItem(b.Palettenartbezeichnung));
                grdPaletten->setItem(zeile, 2, new QTableWidgetItem(b.Bemerkung));
            }
            anzahl = buchungen.size();
        } catch (const std::exception& ex) {
            mv::vcl::messageDlg(QStringLiteral("Fehler beim Ausführen der Abfrage (Paletten lesen).\r\n")
                                    + QString::fromUtf8(ex.what()),
                                mv::vcl::MsgType::Error, mv::vcl::mbOK);
        }
    }
    // the debtor can change only while nothing is booked
    dbcbSpedition->setEnabled(nr > 0 && anzahl == 0);
    // The entry line is locked until "Zugang" or "Abgang" is pressed, because a quantity without a
    // direction cannot be booked.
    edPalettenAnzahl->setEnabled(false);
    cbPalettenart->setEnabled(false);
    edPalettenBemerkung->setEnabled(false);
    btPaletten_Speichern->setEnabled(false);
    btPaletteLoeschen->setEnabled(anzahl > 0);
    btPalette_Zugang->setEnabled(nr > 0);
    btPalette_Neu->setEnabled(nr > 0);
}

namespace {

// Opens the entry line and puts the sign of the direction in front, so the user types the number
// behind it. The caller sets m_palettenRichtung, which is the value the booking goes by.
void palettenEingabe(TFLieferscheinLieferant* f, int Richtung)
{
    f->edPalettenAnzahl->setEnabled(true);
    f->cbPalettenart->setEnabled(true);
    f->edPalettenBemerkung->setEnabled(true);
    f->btPaletten_Speichern->setEnabled(true);
    f->edPalettenAnzahl->setText(Richtung < 0 ? QStringLiteral("-") : QStringLiteral("+"));
    f->edPalettenAnzahl->setFocus();
}

} // namespace

void TFLieferscheinLieferant::btPalette_NeuClick()
{
    if (LieferscheinNr() <= 0)
        return;
    // Pallets going out are marked by -1. Pressing the other button before saving switches the
    // direction and replaces the quantity typed so far by the new sign.
    m_palettenRichtung = -1;
    palettenEingabe(this, -1);
}

void TFLieferscheinLieferant::btPalette_ZugangClick()
{
    if (LieferscheinNr() <= 0)
        return;
    m_palettenRichtung = 1;
    palettenEingabe(this, 1);
}

// Stores the booking being entered, by button, by Enter in the quantity field or when the window
// closes. Without a direction nothing is being entered, and the call has no effect.
void TFLieferscheinLieferant::btPaletten_SpeichernClick()
{
    const int nr = LieferscheinNr();
    if (nr <= 0 || m_palettenRichtung == 0)
        return;
    // the head's supplier and agent as stored
    if (!_Kopf_Speichern())
        return;
    // The plus sign is only there for the user and is removed, while a minus stays: "+5" is passed
    // as "5" and "-5" as "-5". Checking whether the text is a usable number is left to the
    // booking, whose message is shown.
    QString anzahl = edPalettenAnzahl->text().trimmed();
    if (anzahl.startsWith(QLatin1Char('+')))
        anzahl.remove(0, 1);
    const TErgebnis<int> satz = liefliefpaletten::_Palette_Buchen(datenzugriff::gebunden(dataLiefLief->ta_Exec), nr,
                                                                  m_palettenRichtung < 0, anzahl,
                                                                  cbPalettenart->currentData().toInt(),
                                                                  edPalettenBemerkung->text());
    // After a refusal the pallets are not read again. The input and the direction remain, so the
    // user can correct them, and closeQuery recognises the failure by this.
    if (_Ergebnis_Zeigen(satz, QStringLiteral("TFLieferscheinLieferant.btPaletten_SpeichernClick()")))
        _Paletten_Lesen();
}

void TFLieferscheinLieferant::btPaletteLoeschenClick()
{
    const int nr = LieferscheinNr();
    if (nr <= 0 || grdPaletten->rowCount() == 0)
        return;
    // Without a selected row the first one is taken. There is at least one, as an empty table has
    // already ended the method.
    const int zeile = grdPaletten->currentRow() >= 0 ? grdPaletten->currentRow() : 0;
    const int satz = grdPaletten->item(zeile, 0)->data(Qt::UserRole).toInt();
    if (mv::vcl::messageDlg(QStringLiteral("Soll die Palettenbuchung gelöscht werden ?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(liefliefpaletten::_Palette_Loeschen(datenzugriff::gebunden(dataLiefLief->ta_Exec), nr, satz),
                     QStringLiteral("TFLieferscheinLieferant.btPaletteLoeschenClick()"));
    // The list is read again after a failure too. When the last booking has gone, this also
    // releases the haulier box again.
    _Paletten_Lesen();
}

// Stores the haulier chosen as debtor for the pallets; 0 from the blank entry stands for none.
void TFLieferscheinLieferant::_Spedition_Setzen(int SpeditionNr)
{
    const int nr = LieferscheinNr();
    if (nr <= 0 || m_laedt || !_Kopf_Speichern())
        return;
    const TErgebnis<bool> gesetzt =
        liefliefpaletten::_Spedition_Setzen(datenzugriff::gebunden(dataLiefLief->ta_Exec), nr, SpeditionNr, this);
    // Two outcomes have to be told apart: an error, already shown by _Ergebnis_Zeigen, and a call
    // that worked but answered false because the note has pallet bookings by now. The value is
    // read only in the second case.
    if (_Ergebnis_Zeigen(gesetzt, QStringLiteral("TFLieferscheinLieferant._Spedition_Setzen()")) && !*gesetzt) {
        mv::vcl::messageDlg(QStringLiteral("Die Spedition kann nicht mehr geändert werden, weil der Lieferschein "
                                           "Palettenbuchungen hat."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    // Loading the note again puts the box back to the haulier that is really stored, which matters
    // above all when the change was refused.
    _Lieferschein_Suchen(QString::number(nr));
}
