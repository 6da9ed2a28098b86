#pragma once
// TFCheckUmstellungMultilager: lists every article or material whose latest
// stock movement is not a relocation (reason 99), the check after an
// installation's stock was moved onto locations. Parts without movements
// are not listed.
#include "core/forms/quorform_mv.h"

class QPlainTextEdit;
class QPushButton;
namespace mv::db {
class Transaction;
}

class TFCheckUmstellungMultilager : public TFQuorForm_MV {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFCheckUmstellungMultilager(QWidget* owner = nullptr);

    // the part numbers of the kind ("A" or "M") whose latest movement is
    // not a relocation, ascending; errors reach the caller
    static QStringList Teile_Ohne_Umbuchung(mv::db::Transaction* t, const QString& TeileArt);
    void Pruefen(const QString& TeileArt);

    QPushButton* btnArtikelPruefen;
    QPushButton* btnMaterialPruefen;
    QPlainTextEdit* mmErgebnis;
    mv::db::Transaction* ta_Lokal;

protected:
    void doClose(mv::vcl::CloseAction& action) override;
};
