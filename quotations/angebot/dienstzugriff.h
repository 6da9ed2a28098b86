#pragma once
// The program-wide instance of a data service (_dataArtikel, _dataKunde),
// or one of the caller's own for the time of the call when the program has
// none (tests, tools):
//
//     Dienstzugriff<T_dataArtikel> artikel(_dataArtikel);
//     artikel->_Art_Get_USt(...);
#include <memory>

template <typename T>
class Dienstzugriff {
public:
    explicit Dienstzugriff(T* programmweit) : m_dienst(programmweit)
    {
        if (!m_dienst) {
            m_eigener = std::make_unique<T>();
            m_dienst = m_eigener.get();
        }
    }
    T* operator->() const { return m_dienst; }
    T* get() const { return m_dienst; }

private:
    std::unique_ptr<T> m_eigener;
    T* m_dienst;
};
