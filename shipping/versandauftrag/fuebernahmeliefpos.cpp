// The load-carrier take-over dialog of the shipping-order window.
#include "shipping/versandauftrag/fuebernahmeliefpos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "components/util/helpers.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "platform/vcl/messages.h"
#include "shipping/verpackung/verpackung.h"
#include "shipping/versandauftrag/dataversandauftrag.h"
#include "shipping/versandauftrag/fversandauftrag.h"
#include "shipping/versandauftrag/kopffelder.h"
#include "platform/text/format.h"

using fensterbau::benannt;

namespace {

// Splits an open delivery-note position over load carriers and passes the result to the
// shipping-order window. _Vorbereiten has to run before the dialog is shown: it stores the order,
// the position and the registered inner carrier, then fills both grids through _Innen_Berechnen
// and _Aussen_Berechnen. From then on the grids are the working state: a refresh reads carrier
// data back from their rows, and the take-over builds its lists from them. Packstueck_Lfdnr is
// shared by both calculations and stamped into the rows they append, so a new number needs a
// recalculation. btn_UebernehmenClick stores the transport data first and closes the dialog when
// the window reports success.
const QStringList& stunden()
{
    static const QStringList s = [] {
        QStringList l;
        // The offset of 6 starts the list at the morning and wraps at midnight: i = 0 gives
        // "06:00", i = 17 gives "23:00", i = 18 gives "00:00" and i = 23 gives "05:00". Index 0,
        // the fallback in doShow, is therefore 06:00. The two-digit padding matters, because
        // doShow looks an hour up by its "hh:mm" text and btn_UebernehmenClick parses it with the
        // same pattern.
        for (int i = 0; i < 24; ++i)
            l << QStringLiteral("%1:00").arg((i + 6) % 24, 2, 10, QLatin1Char('0'));
        return l;
    }();
    return s;
}

// The first two characters of an entry are the key that is stored; btn_UebernehmenClick cuts them
// off with left(2) and mittelIndex finds the entry again by them. A new entry has to keep the
// two-digit form at its start.
const QStringList kTransportMittel = {
    QStringLiteral("01 = KFZ-Kennzeichen"), QStringLiteral("02 = Bordero-Nummer"), QStringLiteral("06 = Stückgut-Nummer"),
    QStringLiteral("07 = Expreßgut-Nummer"), QStringLiteral("08 = Waggon-Nummer"), QStringLiteral("09 = Postpaket-Nummer"),
    QStringLiteral("10 = Flugnummer"),      QStringLiteral("11 = Schiffsname")};

// the entry whose first two characters are the key; -1 when none
int mittelIndex(const QString& schluessel)
{
    // Both sides are cut to two characters, so a stored "08" finds index 4, and so would a longer
    // text starting with "08". A one-digit "8" matches nothing, which is why
    // cmb_FrachtfuehrerChange pads the number before it calls here. An empty key gives -1.
    for (int i = 0; i < kTransportMittel.size(); ++i)
        if (!schluessel.isEmpty() && kTransportMittel.at(i).left(2) == schluessel.left(2))
            return i;
    return -1;
}

// a typed number; a comma counts as the decimal point
double zahlGelesen(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

// Appends one grid row and fills it by field name, so the order of the entries in werte does not
// matter. The result is the record number that Append gave, the one the ByRecNo setters expect.
int zeileAnhaengen(mv::comp::TwowDBGrid* g, const QVariantMap& werte)
{
    mv::comp::TwowDBGridDataLink& link = g->DataLink();
    const int r = link.Append();
    for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
        // Doubles are written as floats so that quantities do not take a detour through text;
        // other types, the integer numbers included, are stored by their string form.
        if (it.value().typeId() == QMetaType::Double)
            link.SetAsFloatByRecNo(r, it.key(), it.value().toDouble());
        else
            link.SetAsStringByRecNo(r, it.key(), it.value().toString());
    }
    return r;
}

// Tells whether the row at a display position is selected. The caller must pass an index from 0 to
// Count() - 1, since nothing is checked here.
bool zeileMarkiert(const mv::comp::TwowDBGrid* g, int index)
{
    mv::comp::TwowDBGridDataLink& link = const_cast<mv::comp::TwowDBGrid*>(g)->DataLink();
    // Order translates the display position into the index of the node that carries the selection
    // state. If Order[0] is 2, the state of the top row sits in Nodes[2]; indexing Nodes directly
    // would read another row as soon as the two orders differ.
    return link.Nodes[size_t(link.Order[size_t(index)])].Selected;
}

} // namespace

// Builds the widgets from top to bottom, fills the lookup lists and connects the signals last, so
// that filling the combo boxes does not run handlers on a half-built dialog. Data of a position
// arrives later through _Vorbereiten, stored transport data in doShow.
TFVersandauf_Uebernahme_LiefPos::TFVersandauf_Uebernahme_LiefPos(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("TFVersandauf_Uebernahme_LiefPos"));
    setClassName(QStringLiteral("TFVersandauf_Uebernahme_LiefPos"));
    setCaption(QStringLiteral("Übernahme Lieferscheinposition in Packliste"));
    setPosition(mv::vcl::FormPosition::MainFormCenter);
    resize(1100, 760);
    auto* v = new QVBoxLayout(this);
    ip_Kopf = fensterbau::kopf(this, QStringLiteral("Übernahme Lieferscheinposition in Packliste"),
                               QStringLiteral("Die Menge der Lieferscheinposition wird auf die Ladungsträger verteilt, die "
                                              "der Kunde für den Artikel vorgibt."),
                               40);
    v->addWidget(ip_Kopf);

    // the delivery-note position
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Lieferscheinposition"), QString(), 22, "ip_Lieferscheinposition"));
    auto* pos = new QGridLayout();
    // Callers step the column by two (0, 2, 4), which leaves a column beside each title for its
    // value; the plain labels and edits of row 3 follow the same grid.
    auto feld = [&](int z, int s, const QString& titel, const char* name) {
        return versandauftrag_fenster::kopfFeld(this, pos, z, s, titel, name);
    };
    lbl_Nummer = feld(0, 0, QStringLiteral("Nummer"), "lbl_Nummer");
    lbl_Position = feld(0, 2, QStringLiteral("Position"), "lbl_Position");
    lbl_Artikelnummer = feld(0, 4, QStringLiteral("Artikelnummer"), "lbl_Artikelnummer");
    lbl_Menge = feld(1, 0, QStringLiteral("Lieferschein-Menge"), "lbl_Menge");
    lbl_OffeneMenge = feld(1, 2, QStringLiteral("Offene-Menge"), "lbl_OffeneMenge");
    lbl_Bezeichnung = feld(2, 0, QStringLiteral("Artikel Bezeichnung"), "lbl_Bezeichnung");
    lbl_Bezeichnung->setWordWrap(true);
    pos->addWidget(new QLabel(QStringLiteral("Menge"), this), 3, 0);
    edt_Menge = benannt(new QLineEdit(this), "edt_Menge");
    pos->addWidget(edt_Menge, 3, 1);
    pos->addWidget(new QLabel(QStringLiteral("Verwendungsschlüssel"), this), 3, 2);
    cmb_Verwendung = benannt(new QComboBox(this), "cmb_Verwendung");
    pos->addWidget(cmb_Verwendung, 3, 3);
    pos->addWidget(new QLabel(QStringLiteral("Packstück Nummer:"), this), 3, 4);
    cmb_Packstueck = benannt(new QComboBox(this), "cmb_Packstueck");
    pos->addWidget(cmb_Packstueck, 3, 5);
    v->addLayout(pos);

    // transport data
    auto* tr = new QGridLayout();
    tr->addWidget(new QLabel(QStringLiteral("Frachtführer:"), this), 0, 0);
    cmb_Frachtfuehrer = benannt(new QComboBox(this), "cmb_Frachtfuehrer");
    tr->addWidget(cmb_Frachtfuehrer, 0, 1);
    tr->addWidget(new QLabel(QStringLiteral("Übergabe Datum    /    Zeit:"), this), 0, 2);
    dtp_Uebergabe = benannt(new QDateEdit(this), "dtp_Uebergabe");
    dtp_Uebergabe->setCalendarPopup(true);
    dtp_Uebergabe->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tr->addWidget(dtp_Uebergabe, 0, 3);
    cmb_Stunde = benannt(new QComboBox(this), "cmb_Stunde");
    cmb_Stunde->addItems(stunden());
    tr->addWidget(cmb_Stunde, 0, 4);
    tr->addWidget(new QLabel(QStringLiteral("Transport-Partner Nr.:"), this), 1, 0);
    edt_TransportPartnerNr = benannt(new QLineEdit(this), "edt_TransportPartnerNr");
    tr->addWidget(edt_TransportPartnerNr, 1, 1);
    tr->addWidget(new QLabel(QStringLiteral("Transportmittelschlüssel:"), this), 1, 2);
    cmb_TransportMittelSchluessel = benannt(new QComboBox(this), "cmb_TransportMittelSchluessel");
    cmb_TransportMittelSchluessel->addItems(kTransportMittel);
    tr->addWidget(cmb_TransportMittelSchluessel, 1, 3);
    tr->addWidget(new QLabel(QStringLiteral("Transportmittel Nr:"), this), 1, 4);
    edt_TransportMittelNr = benannt(new QLineEdit(this), "edt_TransportMittelNr");
    tr->addWidget(edt_TransportMittelNr, 1, 5);
    v->addLayout(tr);

    // inner carriers with the picture of the highlighted one's type
    v->addWidget(fensterbau::kopf(this,
                                  QStringLiteral("Transportbehälter (Ladungsträger) die dem Artikel zugeordnet sind "
                                                 "(Vorgabe des Kunden)."),
                                  QString(), 22, "ip_Innen"));
    auto* innen = new QHBoxLayout();
    // The field names are a contract with the rest of the class: _Innen_Berechnen writes them,
    // innenAktuell, bildZeigen and _Innere_Traeger read them back. The trailing list names fields
    // without a title, among them PackMittelArt_ID, which the take-over needs for the carrier
    // type.
    wowgrd_Innen = fensterbau::gitter(this, "wowgrd_Innen", nullptr,
                                      {{"PackStueckNr", QStringLiteral("Packstück Nr.")},
                                       {"LadungstraegerBez", QStringLiteral("Ladungsträger")},
                                       {"LadungstraegerBez2", QStringLiteral("Bezeichnung")},
                                       {"Fuellmenge", QStringLiteral("Füllmenge")},
                                       {"LieferscheinNr", QStringLiteral("Lieferschein")},
                                       {"LieferscheinPos", QStringLiteral("Position")},
                                       {"ArtikelNr", QStringLiteral("Artikel Nr")},
                                       {"VerpackteMenge", QStringLiteral("Verpackte Menge ")},
                                       {"Verwendung", QStringLiteral("Verwendung")}},
                                      {QStringLiteral("LadungsTraegerNr"), QStringLiteral("PackMittelArt_ID"),
                                       QStringLiteral("KundenNr")});
    innen->addWidget(wowgrd_Innen, 3);
    img_Ladungstraeger = benannt(new QLabel(this), "img_Ladungstraeger");
    img_Ladungstraeger->setMinimumSize(160, 120);
    img_Ladungstraeger->setAlignment(Qt::AlignCenter);
    innen->addWidget(img_Ladungstraeger, 1);
    v->addLayout(innen, 1);

    v->addWidget(fensterbau::kopf(this,
                                  QStringLiteral("Ladungsträger oder Paletten die Transportbehälter enthalten können "
                                                 "(Vorgabe des Kunden)."),
                                  QString(), 22, "ip_Aussen"));
    wowgrd_Aussen = fensterbau::gitter(this, "wowgrd_Aussen", nullptr,
                                       {{"PackStueckNr", QStringLiteral("Packstück Nr.")},
                                        {"OberLadungsBez", QStringLiteral("Ladungsträger")},
                                        {"OberLadungsBez2", QStringLiteral("Bezeichnung")},
                                        {"Fuellmenge", QStringLiteral("Füllmenge")},
                                        {"LadungstraegerBez", QStringLiteral("Transportbehälter/~Ladungsträger")},
                                        {"LadungstraegerBez2", QStringLiteral("Bezeichnung")},
                                        {"Vorgabe", QStringLiteral("Vorgabe")}},
                                       {QStringLiteral("LadungsTraegerNr"), QStringLiteral("VerpackteMenge"), QStringLiteral("LieferscheinNr"),
                                        QStringLiteral("LieferscheinPos"), QStringLiteral("PackMittelArt_ID")});
    // The take-over packs the outer carriers the user has selected, and these can be several;
    // _Aeussere_Traeger_Ausgewaehlt collects the selected rows.
    wowgrd_Aussen->MultiSelect = true;
    v->addWidget(wowgrd_Aussen, 1);

    auto* unten = new QHBoxLayout();
    btn_Aktualisieren = fensterbau::knopf(this, "btn_Aktualisieren", QStringLiteral("Aktualisieren"));
    btn_Alternative = fensterbau::knopf(this, "btn_Alternative", QStringLiteral("Alternative Ladungsträger anzeigen"));
    unten->addWidget(btn_Aktualisieren);
    unten->addWidget(btn_Alternative);
    unten->addStretch(1);
    btn_Uebernehmen = fensterbau::knopf(this, "btn_Uebernehmen", QStringLiteral("Übernehmen"));
    btn_Abbrechen = fensterbau::knopf(this, "btn_Abbrechen", QStringLiteral("Abbrechen"));
    unten->addWidget(btn_Uebernehmen);
    unten->addWidget(btn_Abbrechen);
    v->addLayout(unten);
    setCancelButton(btn_Abbrechen);

    // create: usage keys (first chosen) and carriers (none chosen)
    T_dataVersandauftrag* dm = _DataVersandauftrag();
    const TErgebnis<QStringList> schluessel = vdaVerwendungsschluessel(dm);
    // _Ergebnis_Zeigen reports a failed read and returns false, so the result is dereferenced on
    // success alone. After a failure the list stays empty and the dialog can still be opened.
    if (_Ergebnis_Zeigen(schluessel, QStringLiteral("T_dataVersandauftrag._Get_Lookup_VDA_VERWENDUNGSSCHLUESSE()")))
        cmb_Verwendung->addItems(*schluessel);
    // With no keys loaded the index is -1, and btn_AktualisierenClick then falls back to "S".
    cmb_Verwendung->setCurrentIndex(cmb_Verwendung->count() > 0 ? 0 : -1);
    const TErgebnis<QStringList> speditionen = vdaSpeditionen(dm);
    if (_Ergebnis_Zeigen(speditionen, QStringLiteral("T_dataVersandauftrag._Get_Lookup_VDA_SPEDITION()")))
        cmb_Frachtfuehrer->addItems(*speditionen);
    // addItems on an empty combo box selects the first entry by itself. Resetting to -1 forces a
    // deliberate choice of carrier, because knoepfeSetzen releases the take-over button from index
    // 0 upwards.
    cmb_Frachtfuehrer->setCurrentIndex(-1);

    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { btn_AktualisierenClick(); });
    connect(btn_Alternative, &QPushButton::clicked, this, [this] { btn_AlternativeClick(); });
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { btn_UebernehmenClick(); });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] {
        setModalResult(mv::vcl::mrCancel);
        close();
    });
    // textChanged also fires on setText, so the button state follows the quantity that
    // _Vorbereiten fills in as well as typed input. The carrier lists do not follow while typing;
    // they are recalculated by btn_AktualisierenClick.
    connect(edt_Menge, &QLineEdit::textChanged, this, [this] { knoepfeSetzen(); });
    // activated is emitted for a choice by the user and not for setCurrentIndex. Thus _Vorbereiten
    // and doShow can preset these three boxes without starting a database read or a recalculation;
    // with currentIndexChanged, restoring a stored carrier would trigger cmb_FrachtfuehrerChange.
    connect(cmb_Frachtfuehrer, &QComboBox::activated, this, [this] { cmb_FrachtfuehrerChange(); });
    connect(cmb_Packstueck, &QComboBox::activated, this, [this] { cmb_PackstueckChange(); });
    connect(cmb_Verwendung, &QComboBox::activated, this, [this] { btn_AktualisierenClick(); });
    wowgrd_Innen->OnChange = [this](mv::comp::TwowCustomDBGrid&) { bildZeigen(); };
    knoepfeSetzen();
}

// Loads one open position into the dialog and computes the first proposal. The order is fixed: the
// inner carrier and the package number come first, then the quantity field, then the inner rows,
// and the outer rows last because they need the number of inner ones. On false the labels, the
// package list and the grids have not been touched, and the caller should not show the dialog.
bool TFVersandauf_Uebernahme_LiefPos::_Vorbereiten(TFVersandauftrag* Fenster, const QVariantMap& OffenePosition,
                                                   bool PackstueckMarkiert)
{
    T_dataVersandauftrag* dm = _DataVersandauftrag();
    m_fenster = Fenster;
    m_versandauftrag = OffenePosition.value(QStringLiteral("VERSANDAUFTRAG_NUMMER")).toInt();
    m_offen = OffenePosition.value(QStringLiteral("NUMMER")).toInt();
    m_position = OffenePosition;
    const QString artikel = OffenePosition.value(QStringLiteral("ARTIKELNR")).toString();
    const QString kunde = Fenster ? QString::number(Fenster->KundenNummer) : QString();
    const auto innen = ladungstraegerErmitteln(dm, artikel, kunde, QStringLiteral("S"));
    // Without a registered inner carrier there is nothing to divide the quantity by, so
    // preparation ends before m_innen and the fields are changed.
    if (!innen)
        return false;
    // Kept as the fallback for innenAktuell: once the inner grid is empty, its rows can no longer
    // tell which carrier to calculate with.
    m_innen = *innen;

    // packages: the new one proposed
    const mv::verpackung::PackstueckAuswahl a =
        mv::verpackung::packstueckAuswahl(PackstueckMarkiert ? dm->_Get_Max_Lfdnr(m_versandauftrag) : 0);
    cmb_Packstueck->clear();
    cmb_Packstueck->addItems(a.eintraege);
    cmb_Packstueck->setCurrentIndex(a.vorschlagIndex);
    Packstueck_Lfdnr = a.vorschlag;

    // the position
    const double menge = OffenePosition.value(QStringLiteral("MENGE")).toDouble();
    const double offen = OffenePosition.value(QStringLiteral("OFFENE_MENGE")).toDouble();
    lbl_Nummer->setText(OffenePosition.value(QStringLiteral("LIEFERSCHEINNR")).toString());
    lbl_Position->setText(OffenePosition.value(QStringLiteral("LIEFERSCHEINPOS")).toString());
    lbl_Artikelnummer->setText(artikel);
    lbl_Bezeichnung->setText(mv::comp::RTFToPlainText(OffenePosition.value(QStringLiteral("ARTIKELBEZ")).toString()).left(200));
    lbl_Menge->setText(mv::text::formatFloat(QStringLiteral("0.00"), menge));
    lbl_OffeneMenge->setText(mv::text::formatFloat(QStringLiteral("0.00"), offen));
    // An open quantity of 0 or less is shown as zero: with -5 open, the field holds 0, and the
    // take-over stays disabled until a quantity is typed.
    edt_Menge->setText(mv::text::formatFloat(QStringLiteral("0.00"), offen > 0 ? offen : 0));

    // inner carriers of the registered fill quantity, outer ones of the default
    const int anzahl = _Innen_Berechnen(Menge(), m_innen, QStringLiteral("S"));
    // Cleared here because _Aussen_Berechnen, which would empty the list, is skipped when there
    // are no inner carriers or no outer default.
    wowgrd_Aussen->Clear();
    if (anzahl > 0)
        if (const auto aussen = ladungstraegerErmitteln(dm, artikel, kunde, QStringLiteral("M"))) {
            const int lfdnr = Packstueck_Lfdnr;
            // _Aussen_Berechnen stamps Packstueck_Lfdnr into its rows, so the member is swapped
            // for the duration of the call. With a highest package number of 3 the outer rows get
            // 4, while the inner rows keep the proposed number, which is put back afterwards for
            // the take-over.
            Packstueck_Lfdnr = dm->_Get_Max_Lfdnr(m_versandauftrag) + 1;
            _Aussen_Berechnen(anzahl, *aussen, true);
            Packstueck_Lfdnr = lfdnr;
        }
    knoepfeSetzen();
    return true;
}

double TFVersandauf_Uebernahme_LiefPos::Menge() const
{
    return zahlGelesen(edt_Menge);
}

// Replaces the inner list with the division of the quantity by the fill quantity. Rows differ in
// carrier number and packed quantity; carrier, position, usage and package number repeat on each.
// Traeger must not depend on the grid, which is emptied before its values are used; innenAktuell
// returns a copy for that reason.
int TFVersandauf_Uebernahme_LiefPos::_Innen_Berechnen(double Menge, const TLadungstraeger& Traeger,
                                                      const QString& Verwendung)
{
    wowgrd_Innen->BeginUpdate();
    wowgrd_Innen->Clear();
    const auto teilung = mv::verpackung::innereTraegerTeilen(Menge, Traeger.Fuellmenge);
    if (teilung)
        for (const mv::verpackung::Traeger& t : *teilung)
            zeileAnhaengen(wowgrd_Innen,
                           {{QStringLiteral("PackStueckNr"), Packstueck_Lfdnr},
                            {QStringLiteral("LadungsTraegerNr"), t.nr},
                            {QStringLiteral("LadungstraegerBez"), Traeger.Bezeichnung},
                            {QStringLiteral("LadungstraegerBez2"), Traeger.Bezeichnung2},
                            {QStringLiteral("Fuellmenge"), Traeger.Fuellmenge},
                            {QStringLiteral("LieferscheinNr"), m_position.value(QStringLiteral("LIEFERSCHEINNR"))},
                            {QStringLiteral("LieferscheinPos"), m_position.value(QStringLiteral("LIEFERSCHEINPOS"))},
                            {QStringLiteral("ArtikelNr"), m_position.value(QStringLiteral("ARTIKELNR"))},
                            {QStringLiteral("VerpackteMenge"), t.menge},
                            {QStringLiteral("PackMittelArt_ID"), Traeger.PalettenArt},
                            {QStringLiteral("Verwendung"), Verwendung},
                            {QStringLiteral("KundenNr"), m_fenster ? m_fenster->KundenNummer : 0}});
    wowgrd_Innen->EndUpdate();
    // The cursor goes to the first row before the picture is refreshed, because bildZeigen looks
    // up the carrier of the current row.
    wowgrd_Innen->First();
    bildZeigen();
    // -1 stands for a division that was not possible and is kept apart from a count, so that
    // btn_AktualisierenClick can ask for a manual assignment in that case.
    return teilung ? int(teilung->size()) : -1;
}

// Adds the outer carriers that hold AnzahlInnen inner ones and returns how many rows were added.
// With Vorgabe false the existing rows stay, which lets btn_AlternativeClick gather several types
// in one list.
int TFVersandauf_Uebernahme_LiefPos::_Aussen_Berechnen(int AnzahlInnen, const TLadungstraeger& Aussen, bool Vorgabe)
{
    wowgrd_Aussen->BeginUpdate();
    if (Vorgabe)
        wowgrd_Aussen->Clear();
    // Names the inner carrier in each outer row, so the inner list has to be up to date before
    // this method is called.
    const TLadungstraeger innen = innenAktuell();
    int n = 0;
    // Outer carriers take whole inner ones, hence the cast: a fill quantity of 12.9 counts as 12.
    for (const mv::verpackung::Traeger& t : mv::verpackung::aeussereTraegerTeilen(AnzahlInnen, int(Aussen.Fuellmenge))) {
        // The texts "Ja" and "Nein" in Vorgabe are the mark that tells a registered default from
        // an alternative. btn_AktualisierenClick and _Aeussere_Traeger_Ausgewaehlt compare with
        // "Ja", so the wording has to change in all three places together.
        zeileAnhaengen(wowgrd_Aussen,
                       {{QStringLiteral("PackStueckNr"), Packstueck_Lfdnr},
                        {QStringLiteral("LadungsTraegerNr"), t.nr},
                        {QStringLiteral("OberLadungsBez"), Aussen.Bezeichnung},
                        {QStringLiteral("OberLadungsBez2"), Aussen.Bezeichnung2},
                        {QStringLiteral("Fuellmenge"), Aussen.Fuellmenge},
                        {QStringLiteral("LieferscheinNr"), m_position.value(QStringLiteral("LIEFERSCHEINNR"))},
                        {QStringLiteral("LieferscheinPos"), m_position.value(QStringLiteral("LIEFERSCHEINPOS"))},
                        {QStringLiteral("LadungstraegerBez"), innen.Bezeichnung},
                        {QStringLiteral("LadungstraegerBez2"), innen.Bezeichnung2},
                        {QStringLiteral("VerpackteMenge"), t.menge},
                        {QStringLiteral("PackMittelArt_ID"), Aussen.PalettenArt},
                        {QStringLiteral("Vorgabe"), Vorgabe ? QStringLiteral("Ja") : QStringLiteral("Nein")}});
        ++n;
    }
    wowgrd_Aussen->EndUpdate();
    knoepfeSetzen();
    return n;
}

// Returns the carrier of the current inner row as an independent copy, or the registered one when
// the list is empty, for instance after a calculation that gave no rows.
TLadungstraeger TFVersandauf_Uebernahme_LiefPos::innenAktuell() const
{
    if (wowgrd_Innen->Count() <= 0)
        return m_innen;
    TLadungstraeger t;
    t.PalettenArt = wowgrd_Innen->GetAsInteger(QStringLiteral("PackMittelArt_ID"));
    t.Bezeichnung = wowgrd_Innen->GetAsString(QStringLiteral("LadungstraegerBez"));
    t.Bezeichnung2 = wowgrd_Innen->GetAsString(QStringLiteral("LadungstraegerBez2"));
    t.Fuellmenge = wowgrd_Innen->GetAsFloat(QStringLiteral("Fuellmenge"));
    return t;
}

// Recalculates both lists from the typed quantity, the usage key and the carriers now in the
// grids. It also runs when the usage or the package changes, since both values are stored in the
// rows.
void TFVersandauf_Uebernahme_LiefPos::btn_AktualisierenClick()
{
    // Has to be read before _Innen_Berechnen, which clears the grid this value comes from.
    const TLadungstraeger innen = innenAktuell();
    // The key is the first character of the entry, and that single character is what the rows and
    // later the take-over carry.
    const QString verwendung = cmb_Verwendung->currentIndex() >= 0 ? cmb_Verwendung->currentText().left(1)
                                                                   : QStringLiteral("S");
    const int anzahl = _Innen_Berechnen(Menge(), innen, verwendung);
    if (anzahl < 0)
        mv::vcl::messageDlg(QStringLiteral("Für den Ladungsträger ") + innen.Bezeichnung +
                                QStringLiteral(" ist keine Füllmenge hinterlegt.\r\nBitte den Ladungsträger manuell "
                                               "zuordnen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    // The default outer carrier is rebuilt from its own row, copied out before the list is
    // cleared. Alternatives, marked "Nein", are dropped instead; the empty list then lets
    // knoepfeSetzen enable btn_Alternative again.
    if (wowgrd_Aussen->Count() > 0 && wowgrd_Aussen->GetAsString(QStringLiteral("Vorgabe")) == QLatin1String("Ja")) {
        TLadungstraeger aussen;
        aussen.PalettenArt = wowgrd_Aussen->GetAsInteger(QStringLiteral("PackMittelArt_ID"));
        aussen.Bezeichnung = wowgrd_Aussen->GetAsString(QStringLiteral("OberLadungsBez"));
        aussen.Bezeichnung2 = wowgrd_Aussen->GetAsString(QStringLiteral("OberLadungsBez2"));
        aussen.Fuellmenge = wowgrd_Aussen->GetAsFloat(QStringLiteral("Fuellmenge"));
        // A result of -1 from the inner calculation is turned into 0 here, so the outer division
        // does not receive a negative count.
        _Aussen_Berechnen(anzahl > 0 ? anzahl : 0, aussen, true);
    } else {
        wowgrd_Aussen->Clear();
    }
    knoepfeSetzen();
}

// Offers further carrier types while the outer list is empty; the check at the start keeps them
// from being mixed with a default or added twice. Each type is passed with a count of 0, as it is
// a choice for the user and not a calculated need.
void TFVersandauf_Uebernahme_LiefPos::btn_AlternativeClick()
{
    if (wowgrd_Aussen->Count() > 0)
        return;
    const TErgebnis<QList<QVariantMap>> arten = alternativeTraegerArten(_DataVersandauftrag());
    if (!_Ergebnis_Zeigen(arten, QStringLiteral("TFVersandauf_Uebernahme_LiefPos.btn_AlternativeClick()")))
        return;
    for (const QVariantMap& a : *arten) {
        TLadungstraeger t;
        t.PalettenArt = a.value(QStringLiteral("NUMMER")).toInt();
        t.Bezeichnung = a.value(QStringLiteral("BEZEICHNUNG")).toString();
        t.Bezeichnung2 = a.value(QStringLiteral("BEZEICHNUNG2")).toString();
        _Aussen_Berechnen(0, t, false);
    }
    knoepfeSetzen();
}

void TFVersandauf_Uebernahme_LiefPos::cmb_FrachtfuehrerChange()
{
    const QString text = cmb_Frachtfuehrer->currentText();
    // The carrier's number follows the last tab of the entry: text ending in a tab and "17" gives
    // 17. Searching from the end keeps an earlier tab in the text from being taken for the
    // separator. Without a tab, -1 is looked up.
    const int tab = text.lastIndexOf(QLatin1Char('\t'));
    const TErgebnis<QVariantMap> gelesen = vdaSpedition(_DataVersandauftrag(), tab >= 0 ? text.mid(tab + 1).toInt() : -1);
    if (!_Ergebnis_Zeigen(gelesen, QStringLiteral("T_dataVersandauftrag._Get_Spedition()")))
        return;
    const QVariantMap& s = *gelesen;
    edt_TransportPartnerNr->setText(s.value(QStringLiteral("VDA_TRANS_PARTNER_NR")).toString());
    edt_TransportMittelNr->setText(s.value(QStringLiteral("VDA_TRANS_MITTEL_NUMMER")).toString());
    const QVariant schluessel = s.value(QStringLiteral("VDA_TRANS_MITTEL_SCHLUESSEL"));
    // The number is padded to the two-digit key of kTransportMittel: 8 becomes "08" and finds
    // index 4. A null or unknown key selects the first entry, so the box is not left without a
    // value to store.
    const int i = schluessel.isNull() ? -1 : mittelIndex(QStringLiteral("%1").arg(schluessel.toInt(), 2, 10, QLatin1Char('0')));
    cmb_TransportMittelSchluessel->setCurrentIndex(i >= 0 ? i : 0);
    knoepfeSetzen();
}

void TFVersandauf_Uebernahme_LiefPos::cmb_PackstueckChange()
{
    const int n = mv::verpackung::lfdnrAusEintrag(cmb_Packstueck->currentText());
    // An entry without a usable number leaves the previous package in place. The recalculation
    // that follows is needed because the package number is written into the rows and
    // btn_UebernehmenClick takes it from there.
    if (n > 0)
        Packstueck_Lfdnr = n;
    btn_AktualisierenClick();
}

// Restores the order's stored transport data the first time the dialog appears; m_gezeigt keeps a
// later show from overwriting what the user has entered. It relies on m_versandauftrag, which
// _Vorbereiten sets.
void TFVersandauf_Uebernahme_LiefPos::doShow()
{
    TFQuorForm_MV::doShow();
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    dtp_Uebergabe->setDate(QDate::currentDate());
    TTransportDaten t;
    bool gelesen = false;
    if (m_versandauftrag > 0) {
        const TErgebnis<bool> r = transportDatenLesen(_DataVersandauftrag(), m_versandauftrag, t);
        // Two conditions in one: the read must succeed, and it must report that data was found.
        // The value is evaluated second, after success is known.
        gelesen = _Ergebnis_Zeigen(r, QStringLiteral("T_dataVersandauftrag._Transport_Daten_Lesen()")) && *r;
    }
    // A blank carrier counts as nothing stored, and the preset date of today and the other
    // defaults remain.
    if (gelesen && !t.Frachtfuehrer.trimmed().isEmpty()) {
        if (t.Uebergabe.isValid()) {
            dtp_Uebergabe->setDate(t.Uebergabe.date());
            // The list holds full hours: a stored 14:00 is found, while 14:30 has no entry and
            // falls back to the first one, 06:00.
            const int h = cmb_Stunde->findText(t.Uebergabe.toString(QStringLiteral("hh:mm")));
            cmb_Stunde->setCurrentIndex(h >= 0 ? h : 0);
        }
        // a stored carrier that is no longer offered leaves the choice open
        int f = -1;
        // The comparison is by prefix, so a stored text shorter than the entry still finds it, and
        // the loop stops at the first match.
        for (int i = 0; i < cmb_Frachtfuehrer->count() && f < 0; ++i)
            if (cmb_Frachtfuehrer->itemText(i).startsWith(t.Frachtfuehrer))
                f = i;
        cmb_Frachtfuehrer->setCurrentIndex(f);
        const int m = mittelIndex(t.MittelSchluessel);
        cmb_TransportMittelSchluessel->setCurrentIndex(m >= 0 ? m : 0);
        edt_TransportPartnerNr->setText(t.PartnerNr);
        edt_TransportMittelNr->setText(t.MittelNr);
    }
    // Takes the package number from the rows, so the member agrees with the list on display.
    if (wowgrd_Innen->Count() > 0)
        Packstueck_Lfdnr = wowgrd_Innen->GetAsIntegerByIndex(0, QStringLiteral("PackStueckNr"));
    knoepfeSetzen();
}

// The take-over needs a quantity other than 0 and a chosen carrier; alternatives are offered while
// the outer list is empty. Call it after changing one of these inputs, because the outer grid and
// programmatic changes of the carrier box do not trigger it themselves.
void TFVersandauf_Uebernahme_LiefPos::knoepfeSetzen()
{
    btn_Uebernehmen->setEnabled(Menge() != 0 && cmb_Frachtfuehrer->currentIndex() >= 0);
    btn_Alternative->setEnabled(wowgrd_Aussen->Count() == 0);
}

// Shows the picture of the current inner row's carrier. An empty list, a failed read or data that
// cannot be decoded leave the pixmap null, which blanks the label instead of keeping the previous
// carrier's picture.
void TFVersandauf_Uebernahme_LiefPos::bildZeigen()
{
    QPixmap bild;
    if (wowgrd_Innen->Count() > 0) {
        const TErgebnis<QByteArray> daten =
            traegerBild(_DataVersandauftrag(), wowgrd_Innen->GetAsString(QStringLiteral("LadungstraegerBez")));
        if (_Ergebnis_Zeigen(daten, QStringLiteral("TFVersandauf_Uebernahme_LiefPos._Bild_Anzeigen()")))
            bild.loadFromData(*daten);
    }
    img_Ladungstraeger->setPixmap(bild.isNull() ? QPixmap()
                                                : bild.scaled(img_Ladungstraeger->size(), Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
}

QList<TInnererTraeger> TFVersandauf_Uebernahme_LiefPos::_Innere_Traeger() const
{
    QList<TInnererTraeger> l;
    for (int i = 0; i < wowgrd_Innen->Count(); ++i) {
        TInnererTraeger t;
        t.PalettenArt = wowgrd_Innen->GetAsIntegerByIndex(i, QStringLiteral("PackMittelArt_ID"));
        t.Menge = wowgrd_Innen->GetAsFloatByIndex(i, QStringLiteral("VerpackteMenge"));
        t.Verwendung = wowgrd_Innen->GetAsStringByIndex(i, QStringLiteral("Verwendung"));
        // An empty usage is passed on as a single blank, so the receiver gets a key of one
        // character in either case.
        if (t.Verwendung.isEmpty())
            t.Verwendung = QStringLiteral(" ");
        l.append(t);
    }
    return l;
}

// Collects the selected outer rows; with none selected the list is empty, and the take-over goes
// ahead with the inner carriers alone.
QList<TAeussererTraeger> TFVersandauf_Uebernahme_LiefPos::_Aeussere_Traeger_Ausgewaehlt() const
{
    QList<TAeussererTraeger> l;
    for (int i = 0; i < wowgrd_Aussen->Count(); ++i)
        if (zeileMarkiert(wowgrd_Aussen, i))
            l.append({wowgrd_Aussen->GetAsIntegerByIndex(i, QStringLiteral("PackMittelArt_ID")),
                      wowgrd_Aussen->GetAsFloatByIndex(i, QStringLiteral("VerpackteMenge")),
                      wowgrd_Aussen->GetAsStringByIndex(i, QStringLiteral("Vorgabe")) == QLatin1String("Ja")});
    return l;
}

// Checks the input, stores the transport data, then lets the shipping-order window do the packing.
// The window calls back for the lists, so the grids must stay unchanged until it returns.
void TFVersandauf_Uebernahme_LiefPos::btn_UebernehmenClick()
{
    // The state is computed afresh before it is tested, so the rule is kept in knoepfeSetzen alone
    // and also applies when this method is called without a click.
    knoepfeSetzen();
    if (!btn_Uebernehmen->isEnabled())
        return;
    if (wowgrd_Innen->Count() <= 0) {
        mv::vcl::messageDlg(QStringLiteral("Es sind keine Ladungsträger zum Übernehmen vorhanden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (!m_fenster) {
        mv::vcl::messageDlg(QStringLiteral("Das Versandauftragsfenster ist nicht mehr geöffnet."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    T_dataVersandauftrag* dm = _DataVersandauftrag();
    TTransportDaten t;
    t.Frachtfuehrer = cmb_Frachtfuehrer->currentText();
    t.Uebergabe = QDateTime(dtp_Uebergabe->date(), QTime::fromString(cmb_Stunde->currentText(), QStringLiteral("hh:mm")));
    t.PartnerNr = edt_TransportPartnerNr->text().trimmed();
    // Cuts the key out of the entry, "08 = Waggon-Nummer" giving "08"; mittelIndex turns it back
    // into the entry when the dialog is next opened.
    t.MittelSchluessel = cmb_TransportMittelSchluessel->currentText().left(2);
    t.MittelNr = edt_TransportMittelNr->text().trimmed();
    // a failure is shown; the take-over runs on
    _Ergebnis_Zeigen(transportDatenSpeichern(dm, m_versandauftrag, t),
                     QStringLiteral("T_dataVersandauftrag._Transport_Daten_Speichern()"));

    // Row 0 can speak for the whole list, because _Innen_Berechnen fills it in one go with one
    // package number.
    const int lfdnr = wowgrd_Innen->GetAsIntegerByIndex(0, QStringLiteral("PackStueckNr"));
    // Tells the window whether the number belongs to an existing package of this order or to one
    // that is still to be created.
    const bool vorhanden = dm->_Get_Packstueck_Nummer(m_versandauftrag, lfdnr) > 0;
    // On false the dialog stays open with its lists, so the user can change the input and try
    // again.
    if (m_fenster->_VersandaufUebernahmeLiefPos(this, lfdnr, vorhanden)) {
        setModalResult(mv::vcl::mrOk);
        close();
    }
}
