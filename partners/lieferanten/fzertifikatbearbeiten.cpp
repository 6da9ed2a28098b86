/*
 * Runs the dialog in which one certification of a supplier is entered or changed. The caller first
 * calls Einstellen, which stores the two keys, fills the combo box and, for an existing record,
 * loads its values. Uebernehmen then passes the entries with these keys to T_dataLieferst for
 * saving and closes the dialog only on success. A missing date is held as kLeer in the date field
 * and goes to the data class as an invalid QDate.
 */
#include "partners/lieferanten/fzertifikatbearbeiten.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "partners/lieferanten/datalieferst.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {
// Stands for "no date", because a QDateEdit cannot be empty. It has to stay the minimum date of
// deGiltBis, since the blank display depends on that, and it cannot be entered as a real date.
const QDate kLeer(1900, 1, 1);
}

TFLieferSt_ZertifikatBearbeiten::TFLieferSt_ZertifikatBearbeiten(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FLieferSt_ZertifikatBearbeiten"));
    setClassName(QStringLiteral("TFLieferSt_ZertifikatBearbeiten"));
    setCaption(QStringLiteral("Lieferanten-Zertifizierung"));
    dataLieferst = new T_dataLieferst(this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(fensterbau::kopf(this, QStringLiteral("Lieferanten-Zertifizierung"),
                                  QStringLiteral("Erfassen oder bearbeiten Sie hier die Lieferanten-Zertifizierung für "
                                                 "den angegebenen Lieferanten."),
                                  50));
    lblTitel = benannt(new QLabel(this), "lblTitel");
    v->addWidget(lblTitel);
    auto* f = new QFormLayout;
    cbZertifizierung = benannt(new QComboBox(this), "cbZertifizierung");
    deGiltBis = benannt(new QDateEdit(this), "deGiltBis");
    deGiltBis->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    deGiltBis->setCalendarPopup(true);
    deGiltBis->setMinimumDate(kLeer);
    // Qt shows this text in place of the date while the field is at its minimum. It is a blank and
    // not an empty string, because an empty one switches the feature off.
    deGiltBis->setSpecialValueText(QStringLiteral(" "));
    deGiltBis->setDate(kLeer);
    f->addRow(QStringLiteral("Zertifizierungsbezeichnung"), cbZertifizierung);
    f->addRow(QStringLiteral("Zertifizierung gültig bis"), deGiltBis);
    v->addLayout(f);
    auto* k = new QHBoxLayout;
    btnUebernehmen = mv::vcl::button(this, QStringLiteral("btnUebernehmen"), QStringLiteral("Übernehmen"));
    btnAbbrechen = mv::vcl::button(this, QStringLiteral("btnAbbrechen"), QStringLiteral("Abbrechen"));
    btnUebernehmen->setDefault(true);
    k->addStretch(1);
    k->addWidget(btnUebernehmen);
    k->addWidget(btnAbbrechen);
    v->addLayout(k);
    setCancelButton(btnAbbrechen);
    connect(btnUebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Uebernehmen(); }); });
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

TFLieferSt_ZertifikatBearbeiten::~TFLieferSt_ZertifikatBearbeiten() = default;

void TFLieferSt_ZertifikatBearbeiten::Einstellen(int LiefNr, const QString& Suchname, int Nummer)
{
    m_liefNr = LiefNr;
    m_nummer = Nummer;
    lblTitel->setText(QStringLiteral("Lieferanten-Zertifizierung für Lieferant ") + QString::number(LiefNr)
                      + QStringLiteral(" [") + Suchname + QLatin1Char(']'));
    cbZertifizierung->clear();
    mv::db::Transaction* ta = dataLieferst->ta_Lesen;
    try {
        datenzugriff::gebunden(ta);
        ta->ensureActive();
        auto q = datenzugriff::abfrage(
            ta, QStringLiteral("select zert.NUMMER, zert.ZERTIFIZIERUNG from ZERTIFIZIERUNGEN zert order by zert.NUMMER"));
        // The certification's number goes along as item data, so that loading and saving work with
        // the key and not with the position in the list.
        for (q->open(); !q->eof(); q->next())
            cbZertifizierung->addItem(q->field(1).asString(), q->field(0).asInteger());
        q->close();
        // For a new record nothing is loaded. The combo box then keeps the first entry, which Qt
        // selects by itself when an empty box is filled, so the lowest number is preselected.
        if (Nummer > 0) {
            auto z = datenzugriff::abfrage(
                ta, QStringLiteral("select lz.ZERTINR, lz.GILTBIS from LIEFZERTIFI lz where (lz.NUMMER = :iLiefZertifiNr)"),
                {{QStringLiteral("iLiefZertifiNr"), Nummer}});
            z->open();
            if (!z->eof()) {
                // findData gives -1 if the stored certification is not in the list. The box then
                // shows no choice, and Uebernehmen returns until the user makes one.
                cbZertifizierung->setCurrentIndex(cbZertifizierung->findData(z->field(0).asInteger()));
                const QDate d = z->field(1).isNull() ? QDate() : z->field(1).asDateTime().date();
                deGiltBis->setDate(d.isValid() ? d : kLeer);
            }
            z->close();
        }
        transaktionFestschreiben(ta);
    } catch (const std::exception& e) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFLieferSt_ZertifikatBearbeiten._Laden()"),
                                        QStringLiteral("Fehler beim Ermitteln der Zertifizierungen."),
                                        datenzugriff::fehlerText(e), &e);
    }
}

void TFLieferSt_ZertifikatBearbeiten::Uebernehmen()
{
    if (cbZertifizierung->currentIndex() < 0)
        return;
    // Turns the placeholder back into "no date": 01.01.1900 becomes an invalid QDate, while
    // 30.06.2030 is passed on as it is.
    const QDate bis = deGiltBis->date() == kLeer ? QDate() : deGiltBis->date();
    // m_nummer decides between the two labels for an error: 0 or less means a new record, a larger
    // number an existing one.
    if (!_Ergebnis_Zeigen(dataLieferst->_Zertifikat_Speichern(m_nummer, m_liefNr, cbZertifizierung->currentData().toInt(), bis),
                          m_nummer <= 0 ? QStringLiteral("TFLieferSt_ZertifikatBearbeiten._Insert_LiefZertifi()")
                                        : QStringLiteral("TFLieferSt_ZertifikatBearbeiten._Update_LiefZertifi()")))
        return;
    setModalResult(mv::vcl::mrOk);
}
