#include "purchasing/lieferantlieferschein/flieferscheinlieferant.h"

#include "core/forms/listenfenster.h"
#include "core/main/formularregister.h"

#include <QBoxLayout>
#include <QColor>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "purchasing/lieferantlieferschein/flieflisten.h"
#include "purchasing/lieferantlieferschein/fliefliefneu.h"

namespace {

QPushButton* liefKnopf(QWidget* eltern, QBoxLayout* zeile, const char* name, const QString& text,
                       const QString& hinweis = QString())
{
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(QLatin1String(name));
    if (!hinweis.isEmpty())
        b->setToolTip(hinweis);
    zeile->addWidget(b);
    return b;
}

// a typed decimal in German or plain notation
bool liefZahl(const QString& text, double& wert)
{
    bool ok = false;
    wert = QLocale(QLocale::German, QLocale::Germany).toDouble(text.trimmed(), &ok);
    if (!ok)
        wert = text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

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

TFLieferscheinLieferant::TFLieferscheinLieferant(QWidget* owner) : TFSatzfenster(owner)
{
    Satz_Einrichten(QStringLiteral("TFLieferscheinLieferant"), QStringLiteral("Lieferschein an Lieferant"),
                    QStringLiteral("LIEFKOPFLIEFERANT"), QStringLiteral("LIEFSCHNR"));
    ip_Kopf->SetCaption(QStringLiteral("Erfassen und bearbeiten Sie hier Lieferscheine an Lieferanten."));
    resize(1200, 800);
    dataLiefLief = new T_dataLiefLief(this);

    // the toolbar: search field, paging, new, delete, print
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new QLabel(QStringLiteral("Lieferschein-\nnummer"), this));
    edt_suchtxt = new QLineEdit(this);
    edt_suchtxt->setObjectName(QStringLiteral("edt_suchtxt"));
    edt_suchtxt->setMaximumWidth(120);
    leiste->addWidget(edt_suchtxt);
    btn_Liste = liefKnopf(this, leiste, "btn_Liste", QStringLiteral("Liste F8"), QStringLiteral("Auswahlliste öffnen"));
    btn_Aktualisieren = liefKnopf(this, leiste, "btn_Aktualisieren", QStringLiteral("Aktualisieren"),
                                  QStringLiteral("Anzeige aktualisieren"));
    BtNeu = liefKnopf(this, leiste, "BtNeu", QStringLiteral("Neu"));
    BtLoeschen = liefKnopf(this, leiste, "BtLoeschen", QStringLiteral("Löschen"));
    BtDrucken = liefKnopf(this, leiste, "BtDrucken", QStringLiteral("Drucken"));
    BtRueck = liefKnopf(this, leiste, "BtRueck", QStringLiteral("<"), QStringLiteral("Vorheriger Datensatz"));
    BtVor = liefKnopf(this, leiste, "BtVor", QStringLiteral(">"), QStringLiteral("Nächster Datensatz"));
    leiste->addStretch(1);
    if (auto* haupt = qobject_cast<QVBoxLayout*>(layout()))
        haupt->insertLayout(1, leiste);

    // the head
    mv::vcl::DBEdit* lieferant = Feld(QStringLiteral("LIEFERANT"), QStringLiteral("Lieferant"));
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
    for (const char* s : {"PLZ_ORT", "VORSPANN", "NACHSPANN"})
        Spalte_Schreiben(QLatin1String(s));
    ip_LSTyp = new QGroupBox(QStringLiteral("Typ"), pnl_Felder);
    ip_LSTyp->setObjectName(QStringLiteral("ip_LSTyp"));
    auto* typ = new QVBoxLayout(ip_LSTyp);
    lbl_LSTyp = new QLabel(ip_LSTyp);
    lbl_LSTyp->setObjectName(QStringLiteral("lbl_LSTyp"));
    lbl_LSTyp->setAlignment(Qt::AlignCenter);
    lbl_LSTyp->setAutoFillBackground(true);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(16);
    schrift.setBold(true);
    lbl_LSTyp->setFont(schrift);
    typ->addWidget(lbl_LSTyp);
    if (auto* felder = qobject_cast<QFormLayout*>(pnl_Felder->layout()))
        felder->addRow(ip_LSTyp);

    // positions
    ta_Positionen = fensterbau::transaktion(this, "ta_Positionen");
    qry_LiefposLieferant = new mv::db::Query(this);
    qry_LiefposLieferant->setObjectName(QStringLiteral("qry_LiefposLieferant"));
    qry_LiefposLieferant->setTransaction(ta_Positionen);
    qry_LiefposLieferant->setSql(
        QStringLiteral("select p.NUMMER, p.LIEFERSCHEINPOS, p.BESTNR, p.BESTPOS, p.AUFTRAGNR, p.POS, p.LMENGE, p.MEHNR, "
                       "m.MENG_EINH, p.ARTIKELART, p.ARTIKELNR, cast(substring(p.ARTIKELBEZ from 1 for 400) as "
                       "varchar(400)) as ARTIKELBEZ, cast(substring(p.BEARBEITUNG from 1 for 400) as varchar(400)) as "
                       "BEARBEITUNG, p.TERMIN, p.MENGE_ZURUECK, p.ERLEDIGT, p.GEWICHT, p.AUFART from LIEFPOSLIEFERANT p "
                       "left outer join MENGEINH m on (m.NUMMER = p.MEHNR) where p.LIEFERSCHEINNR = :iLieferscheinNr "
                       "order by p.LIEFERSCHEINPOS"));
    ds_LiefposLieferant = new mv::db::DataSource(this);
    ds_LiefposLieferant->setDataSet(qry_LiefposLieferant);

    auto* seite = new QWidget(this);
    auto* v = new QVBoxLayout(seite);
    auto* zeile = new QHBoxLayout;
    v->addLayout(zeile);
    BtFertAuftrag = liefKnopf(seite, zeile, "BtFertAuftrag", QStringLiteral("+ Fert.-Auftrag (F3)"),
                              QStringLiteral("Liste der Fertigungsaufträge"));
    btnKundAuftrag = liefKnopf(seite, zeile, "btnKundAuftrag", QStringLiteral("+ Kundenauftrag (F4)"),
                               QStringLiteral("Kunden-Auftrag zu Lieferschein hinzufügen"));
    btArtikelListe = liefKnopf(seite, zeile, "btArtikelListe", QStringLiteral("+ Artikel (F5)"),
                               QStringLiteral("Artikel aus Artikel-Liste hinzu"));
    BtMaterial_hinzu = liefKnopf(seite, zeile, "BtMaterial_hinzu", QStringLiteral("+ Material (F6)"),
                                 QStringLiteral("Material aus Material-Liste hinzufügen."));
    btn_MengeAendern = liefKnopf(seite, zeile, "btn_MengeAendern", QStringLiteral("Menge ändern"),
                                 QStringLiteral("Menge der markierten Lieferschein-Position ändern"));
    btnAllePosErledigt = liefKnopf(seite, zeile, "btnAllePosErledigt", QStringLiteral("Alle Positionen erledigt setzen"),
                                   QStringLiteral("Abhaken aller Lieferscheinpositionen\nund Eintragen der Sollstückzahlen"));
    BtPosLoeschen = liefKnopf(seite, zeile, "BtPosLoeschen", QStringLiteral("Position löschen"),
                              QStringLiteral("löschen der markierten Lieferschein-Position"));
    btLieferungen = liefKnopf(seite, zeile, "btLieferungen", QStringLiteral("Rücklieferung"),
                              QStringLiteral("Rück-Lieferungen vom Lieferanten"));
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
                                              {"GEWICHT", QStringLiteral("Gewicht")}},
                                             {QStringLiteral("NUMMER")});
    grdLiefposLieferant->SetDataCache(false);
    v->addWidget(grdLiefposLieferant, 1);
    pc_Details->addTab(seite, QStringLiteral("Positionen"));

    auto* texte = new QWidget(this);
    auto* tv = new QVBoxLayout(texte);
    tv->addWidget(new QLabel(QStringLiteral("Vorspann"), texte));
    edVorspann = new QPlainTextEdit(texte);
    edVorspann->setObjectName(QStringLiteral("edVorspann"));
    tv->addWidget(edVorspann);
    tv->addWidget(new QLabel(QStringLiteral("Nachspann"), texte));
    edNachspann = new QPlainTextEdit(texte);
    edNachspann->setObjectName(QStringLiteral("edNachspann"));
    tv->addWidget(edNachspann);
    pc_Details->addTab(texte, QStringLiteral("Vorspanntext / Nachspanntext"));
    pc_Details->show();

    const auto text = [this](QPlainTextEdit* e, const char* feld) {
        connect(e, &QPlainTextEdit::textChanged, this, [this, e, feld] {
            if (m_laedt || !_Lieferschein_Vorhanden())
                return;
            if (!qry_Kopf->isEditing())
                qry_Kopf->edit();
            qry_Kopf->fieldByName(QLatin1String(feld)).setValue(e->toPlainText());
        });
    };
    text(edVorspann, "VORSPANN");
    text(edNachspann, "NACHSPANN");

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
    grdLiefposLieferant->OnDblClick = [this](mv::comp::TwowCustomDBGrid&) {
        mv::vcl::guarded([this] { _Menge_Aendern(); });
    };
}

void TFLieferscheinLieferant::FormCreate()
{
    fensterbau::anbinden({ta_Positionen}, {qry_LiefposLieferant});
    TFSatzfenster::FormCreate();
    if (_Lieferschein_Vorhanden())
        _Lieferscheinart_Anzeigen();
    _Positionen_Oeffnen();
}

// --- the note ------------------------------------------------------------------------------------

bool TFLieferscheinLieferant::_Lieferschein_Vorhanden() const
{
    return qry_Kopf->active() && !qry_Kopf->isEmpty() && !Neuer_Satz();
}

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

bool TFLieferscheinLieferant::Pruefen()
{
    // a note is only made by "Neu" (its number comes from the database)
    if (Neuer_Satz()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte legen Sie einen Lieferschein mit \"Neu\" an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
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

bool TFLieferscheinLieferant::_Kopf_Speichern()
{
    if (!_Lieferschein_Vorhanden() || !Geaendert())
        return true;
    return Speichern();
}

bool TFLieferscheinLieferant::_Lieferschein_Suchen(const QString& Nummer)
{
    if (!_Kopf_Speichern())
        return false;
    bool ok = false;
    const int nr = Nummer.trimmed().toInt(&ok);
    edt_suchtxt->setText(Nummer.trimmed());
    Laden(QString::number(ok ? nr : 0));
    if (!_Lieferschein_Vorhanden()) {
        Laden(QString());
        _Positionen_Oeffnen();
        return false;
    }
    _Lieferscheinart_Anzeigen();
    _Positionen_Oeffnen();
    return true;
}

void TFLieferscheinLieferant::texteLaden()
{
    m_laedt = true;
    const bool da = _Lieferschein_Vorhanden();
    edVorspann->setPlainText(da ? qry_Kopf->fieldByName(QStringLiteral("VORSPANN")).asString() : QString());
    edNachspann->setPlainText(da ? qry_Kopf->fieldByName(QStringLiteral("NACHSPANN")).asString() : QString());
    m_lieferantGespeichert = da ? qry_Kopf->fieldByName(QStringLiteral("LIEFERANT")).asInteger() : 0;
    m_laedt = false;
}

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
    const bool texte = !edVorspann->toPlainText().trimmed().isEmpty() || !edNachspann->toPlainText().trimmed().isEmpty();
    pc_Details->tabBar()->setTabTextColor(1, texte ? Qt::black : QColor(Qt::darkGray));
    zustandSetzen();
}

void TFLieferscheinLieferant::zustandSetzen()
{
    const bool da = _Lieferschein_Vorhanden();
    pnl_Felder->setEnabled(da);
    pc_Details->setEnabled(da);
    BtLoeschen->setEnabled(da);
    BtDrucken->setEnabled(da);
    btn_Speichern->setEnabled(da && !Gesperrt());
    const bool position = qry_LiefposLieferant->active() && !qry_LiefposLieferant->isEmpty();
    BtPosLoeschen->setEnabled(position);
    btLieferungen->setEnabled(position);
    btn_MengeAendern->setEnabled(position);
}

void TFLieferscheinLieferant::_Positionen_Oeffnen()
{
    mv::vcl::WaitCursor sanduhr;
    qry_LiefposLieferant->close();
    if (ta_Positionen->active())
        ta_Positionen->commit();
    if (_Lieferschein_Vorhanden()) {
        try {
            ta_Positionen->start();
            qry_LiefposLieferant->paramByName(QStringLiteral("iLieferscheinNr")).setValue(LieferscheinNr());
            qry_LiefposLieferant->open();
            edt_suchtxt->setText(QString::number(LieferscheinNr()));
        } catch (const std::exception& ex) {
            if (_dataGlobal)
                _dataGlobal->_Fehlermeldung_Query(qry_LiefposLieferant, QStringLiteral("TFLieferscheinLieferant._Positionen_Oeffnen()"),
                                                  QStringLiteral("Problem beim Öffnen der Lieferpositionen"), &ex);
        }
    }
    zustandSetzen();
}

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

int TFLieferscheinLieferant::aktuellePosition() const
{
    if (!qry_LiefposLieferant->active() || qry_LiefposLieferant->isEmpty())
        return -1;
    return qry_LiefposLieferant->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

int TFLieferscheinLieferant::_Neuer_Lieferscheinkopf()
{
    return _Neuer_Lieferscheinkopf(0, QString(), QString(), QString());
}

int TFLieferscheinLieferant::_Neuer_Lieferscheinkopf(int LiefNr, const QString& BestellNr, const QString& ProjektNr,
                                                     const QString& Art)
{
    if (!_Kopf_Speichern())
        return -1;
    const int nr = dataLiefLief->_Neuer_Lieferscheinkopf(LiefNr, BestellNr, ProjektNr, Art);
    if (nr <= 0)
        return -1;
    Laden(QString::number(nr));
    _Lieferscheinart_Anzeigen();
    _Positionen_Oeffnen();
    return nr;
}

int TFLieferscheinLieferant::_Neue_LieferscheinPos(const QVariantMap& Werte)
{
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
    p.LMENGE = Werte.contains(QStringLiteral("MENGE")) ? Werte.value(QStringLiteral("MENGE")).toDouble()
                                                       : Werte.value(QStringLiteral("LMENGE")).toDouble();
    p.ARTIKELBEZ = text("ARTIKELBEZ");
    p.ARTIKELNR = text("ARTIKELNR").trimmed();
    const QString art = text("ARTIKELART", "PREISART").trimmed();
    p.ARTIKELART = art.isEmpty() ? QStringLiteral("A") : art.left(1);
    const QString aufart = text("AUFART").trimmed();
    p.AUFART = aufart.isEmpty() ? QStringLiteral("F") : aufart.left(1);
    const QVariant termin = Werte.value(QStringLiteral("TERMIN"));
    if (termin.isValid() && !termin.toString().trimmed().isEmpty()) {
        p.TERMIN = termin.toDateTime();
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
    if (nummer > 0 && (!bestell.trimmed().isEmpty() || !projekt.trimmed().isEmpty())
        && (m_zusatzSchein != LieferscheinNr() || m_zusatzBestell != bestell || m_zusatzProjekt != projekt)) {
        m_zusatzSchein = LieferscheinNr();
        m_zusatzBestell = bestell;
        m_zusatzProjekt = projekt;
        if (dataLiefLief->_Kopf_Nummern_Anhaengen(LieferscheinNr(), bestell, projekt))
            _Lieferschein_Suchen(QString::number(LieferscheinNr()));
    }
    return nummer;
}

int TFLieferscheinLieferant::_Neue_LieferscheinPos(TLiefLiefPosition Position)
{
    if (!_Lieferschein_Vorhanden() || !_Kopf_Speichern())
        return -1;
    Position.NUMMER = -1;
    Position.LIEFERSCHEINNR = LieferscheinNr();
    const int nummer = dataLiefLief->_Position_Speichern(Position);
    _Positionen_Oeffnen();
    if (nummer > 0)
        grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), nummer);
    return nummer;
}

void TFLieferscheinLieferant::_Lieferant_Setzen(int LiefNr)
{
    const int nr = LieferscheinNr();
    if (nr <= 0 || !_Kopf_Speichern())
        return;
    dataLiefLief->_Lieferant_Uebernehmen(nr, LiefNr);
    _Lieferschein_Suchen(QString::number(nr));
}

// --- toolbar ---------------------------------------------------------------------------------------

void TFLieferscheinLieferant::BtAktualisierenClick()
{
    _Lieferschein_Suchen(edt_suchtxt->text());
}

void TFLieferscheinLieferant::BtNeuClick()
{
    if (!_Kopf_Speichern())
        return;
    Auswahl_Nummer.clear();
    auto* dialog = mv::vcl::createForm<TFLiefLieferant_Neu>(this);
    dialog->showModal();
    dialog->free();
    const QString art = Auswahl_Nummer;
    Auswahl_Nummer.clear();
    if (art.isEmpty() || art == QLatin1String("Abbruch"))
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
    Abbrechen();
    // each position goes with its bookings reversed
    if (!dataLiefLief->_Lieferschein_Loeschen(nr)) {
        _Lieferschein_Suchen(QString::number(nr));
        return;
    }
    edt_suchtxt->clear();
    Laden(QString());
    _Lieferscheinart_Anzeigen();
    _Positionen_Oeffnen();
}

void TFLieferscheinLieferant::BtRueckClick()
{
    if (!_dataGlobal)
        return;
    const QString nr = _dataGlobal->_Datensatz_Blaettern(2, QStringLiteral("LIEFKOPFLIEFERANT"), QStringLiteral("LIEFSCHNR"),
                                                         edt_suchtxt->text().trimmed());
    if (!nr.isEmpty())
        _Lieferschein_Suchen(nr);
}

void TFLieferscheinLieferant::BtVorClick()
{
    if (!_dataGlobal)
        return;
    const QString nr = _dataGlobal->_Datensatz_Blaettern(3, QStringLiteral("LIEFKOPFLIEFERANT"), QStringLiteral("LIEFSCHNR"),
                                                         edt_suchtxt->text().trimmed());
    if (!nr.isEmpty())
        _Lieferschein_Suchen(nr);
}

// --- positions -----------------------------------------------------------------------------------

void TFLieferscheinLieferant::btArtikelListeClick()
{
    if (!_Lieferschein_Vorhanden())
        return;
    QString nr;
    if (!mv::vcl::inputQuery(QStringLiteral("+ Artikel"), QStringLiteral("Artikelnummer:"), nr) || nr.trimmed().isEmpty())
        return;
    TLiefLiefPosition p;
    if (!dataLiefLief->_Teil_Lesen(QStringLiteral("A"), nr.trimmed(), p)) {
        mv::vcl::messageDlg(QStringLiteral("Artikel ist nicht vorhanden !"), mv::vcl::MsgType::Warning, mv::vcl::mbCancel);
        return;
    }
    QString menge = QStringLiteral("1");
    if (!mv::vcl::inputQuery(QStringLiteral("+ Artikel"), QStringLiteral("Menge:"), menge))
        return;
    if (!liefZahl(menge, p.LMENGE)) {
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
    QString nr;
    if (!mv::vcl::inputQuery(QStringLiteral("+ Material"), QStringLiteral("Materialnummer:"), nr) || nr.trimmed().isEmpty())
        return;
    TLiefLiefPosition p;
    if (!dataLiefLief->_Teil_Lesen(QStringLiteral("M"), nr.trimmed(), p)) {
        mv::vcl::messageDlg(QStringLiteral("Material ist nicht vorhanden !"), mv::vcl::MsgType::Warning, mv::vcl::mbCancel);
        return;
    }
    p.LMENGE = 0;
    _Neue_LieferscheinPos(p);
}

void TFLieferscheinLieferant::_Menge_Aendern()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    TLiefLiefPosition p;
    if (!dataLiefLief->_Position_Lesen(satz, p))
        return;
    QString menge = QLocale(QLocale::German, QLocale::Germany).toString(p.LMENGE, 'f', 2);
    if (!mv::vcl::inputQuery(QStringLiteral("Menge ändern"), QStringLiteral("Menge:"), menge))
        return;
    double neu = 0;
    if (!liefZahl(menge, neu)) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie eine gültige Menge ein."), mv::vcl::MsgType::Information,
                            mv::vcl::mbOK);
        return;
    }
    p.LMENGE = neu;
    dataLiefLief->_Position_Speichern(p);
    _Positionen_Oeffnen();
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
}

void TFLieferscheinLieferant::BtPosLoeschenClick()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("soll die Lieferscheinposition gelöscht werden ?"), mv::vcl::MsgType::Confirmation,
                            mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    dataLiefLief->_Position_Loeschen(satz);
    _Positionen_Oeffnen();
}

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
    dataLiefLief->_Alle_Positionen_Erledigt(nr);
    _Positionen_Oeffnen();
    if (satz > 0)
        grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
}

// --- printing -------------------------------------------------------------------------------------

void TFLieferscheinLieferant::nachDemDruck(int ReportTag)
{
    const int nr = LieferscheinNr();
    if (ReportTag != 1 || nr <= 0)
        return;
    const auto& feld = qry_Kopf->fieldByName(QStringLiteral("DRUCKDATUM"));
    if (!feld.isNull() && feld.asDateTime().date() != QDate::currentDate()
        && mv::vcl::messageDlg(QStringLiteral("Das Druckdatum ist bereits gespeichert.\r\nSoll das Druckdatum mit dem neuen "
                                              "Datum überschrieben werden?"),
                               mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
               != mv::vcl::mrYes)
        return;
    dataLiefLief->_Druckdatum_Setzen(nr);
}

void TFLieferscheinLieferant::BtDruckenClick()
{
    const int nr = LieferscheinNr();
    if (nr <= 0 || edt_suchtxt->text().trimmed().isEmpty())
        return;
    if (!_Kopf_Speichern())
        return;
    _Positionen_Speichern();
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
    _Lieferschein_Suchen(QString::number(nr));
}

void TFLieferscheinLieferant::btn_ListeClick()
{
    int nr = 0;
    if (_LiefscheinListeLieferant_Auswahl(this, nr))
        _Lieferschein_Suchen(QString::number(nr));
}

void TFLieferscheinLieferant::btLieferungenClick()
{
    const int satz = aktuellePosition();
    if (satz <= 0)
        return;
    Formular_Schluessel = QString::number(LieferscheinNr());
    Formular_Schluessel_2 = qry_LiefposLieferant->fieldByName(QStringLiteral("LIEFERSCHEINPOS")).asString();
    Auswahl_Nummer.clear();
    auto* d = mv::vcl::createForm<TFLiefpos_Lief_zurueck>(this);
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
    d->showModal();
    d->free();
    // the returned quantity and done flag are read again
    _Positionen_Oeffnen();
    grdLiefposLieferant->Locate(QStringLiteral("NUMMER"), satz);
}

void TFLieferscheinLieferant::btnKundAuftragClick()
{
    if (!_Lieferschein_Vorhanden())
        return;
    const QString klasse = QStringLiteral("TFAufOffPos");
    if (!Formularregister().vorhanden(klasse)) {
        mv::vcl::messageDlgCaption(klasse, Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
    Auswahl_Nummer.clear();
    mv::vcl::Form* picker = Formularregister().erzeugen(klasse, this);
    if (!picker)
        return;
    picker->showModal();
    QVariantList zeilen;
    if (Auswahl_Nummer != QLatin1String("Abbruch"))
        QMetaObject::invokeMethod(picker, "_Gewaehlte_Positionen", Q_RETURN_ARG(QVariantList, zeilen));
    picker->free();
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
    Auswahl_Nummer.clear();
    for (const QVariant& z : std::as_const(zeilen)) {
        const QVariantMap a = z.toMap();
        // the order position's quantity not yet delivered
        const double offen = a.value(QStringLiteral("BMENGE")).toDouble() - a.value(QStringLiteral("LIEFMENGE")).toDouble();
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
    if (!_Lieferschein_Vorhanden())
        return;
    const QString klasse = QStringLiteral("TFLAufPList");
    if (!Formularregister().vorhanden(klasse)) {
        mv::vcl::messageDlgCaption(klasse, Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    Auswahl_Nummer.clear();
    mv::vcl::Form* liste = Formularregister().erzeugen(klasse, this);
    if (!liste)
        return;
    // a list window: shown modally as a plain window
    liste->setFormStyle(mv::vcl::FormStyle::Normal);
    liste->showModal();
    // the list names the picked production order in Auswahl_Nummer; its
    // highlighted row is the picked position (LAUFPOS by NUMMER)
    QString zeile;
    if (auto* l = qobject_cast<TFListenfenster*>(liste))
        zeile = l->Aktueller_Schluessel();
    liste->free();
    const bool gewaehlt = !Auswahl_Nummer.trimmed().isEmpty();
    Auswahl_Nummer.clear();
    if (!gewaehlt || zeile.isEmpty())
        return;
    const QVariantMap w = dataLiefLief->_Fertigungsposition_Lesen(zeile.toInt());
    if (!w.isEmpty())
        _Neue_LieferscheinPos(w);
}
