#pragma once
// TFVerfuegbarkeit ("Artikelverfügbarkeit"): whether an article and every
// part of its structure are available for a quantity by a date, as a tree
// with the stock figures of each part and a traffic-light colour. Opened
// with the article number and the quantity as text as its key.
#include "core/forms/quorform_mv.h"
#include "disposition/verfuegbarkeit/verfuegbarkeit.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QTreeWidget;

namespace mv::db {
class Transaction;
}

class TFVerfuegbarkeit : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2")
public:
    Q_INVOKABLE explicit TFVerfuegbarkeit(QWidget* owner = nullptr);
    ~TFVerfuegbarkeit() override;

    void _Verfuegbarkeit_Laden();
    // "Verfügbarkeit prüfen"; false (with the message) when the quantity is no number
    bool qvcAdvGlowButton1Click();
    void PM_VerfuegbarkeitPopup();
    const QList<TVerfuegbarkeitZeile>& Zeilen() const { return m_zeilen; }
    // the part of the current row, empty when none
    QString Aktuelles_Teil() const;

    QLineEdit* tArtikelNr;
    QTextEdit* mem_ArtBez;
    QLineEdit* tMenge;
    QDateEdit* edTermin;
    QPushButton* btn_Pruefen;
    QTreeWidget* grdVerfuegbar;
    QMenu* PM_Verfuegbarkeit;
    QPushButton* BtEnde;

protected:
    void doShow() override;

private:
    const TVerfuegbarkeitZeile* aktuelle() const;

    mv::db::Transaction* ta_Lokal;
    QString m_artikelNr;
    double m_menge = 0;
    QDate m_termin;
    QString m_typ;
    bool m_mengeOk = true;
    QList<TVerfuegbarkeitZeile> m_zeilen;
};
