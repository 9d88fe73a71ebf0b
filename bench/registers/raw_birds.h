// The baseline of the bird register's jobs: the same reads and writes done with
// prepared statements on plain SQLite files laid out as the store lays them out
// (RawFile of raw_registers.h), each committed as often as the job commits, the
// register and the member register open across jobs as the bird window keeps them.
#pragma once
#include "raw_registers.h"

#include <QStringList>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct RawBird {
    std::string memNo, letters, year, ringNo, sex, colour;
};

class RawBirds {
public:
    // `folder` holds `<table>.sqlite` files; `pide` the stand-in PideXX table file.
    RawBirds(std::string folder, std::string pide) : m_registers(std::move(folder)), m_pide(std::move(pide)) {}
    const RawRegisters& registers() const { return m_registers; }
    // From here to the object's end the register and the member register stay
    // open, as the bird window keeps them: the jobs below open neither again.
    void holdWindowTables();

    // Per bird: the look-up by the primary key and by ring, the member's name, the
    // append, each committed on its own. Returns the birds added.
    int addBirds(const std::vector<RawBird>& birds) const;
    // Deletes the member's birds from the ring `ringNo` on.
    void removeBirdsFrom(const std::string& memNo, const std::string& ringNo) const;

    // Every bird of `from` gets `to`, in one transaction. Returns the birds moved.
    int changeMemberCode(const std::string& from, const std::string& to) const;
    // The bird's register row, its rows in the settled races, BestBird4 and the
    // REDEV tables, every new key checked free first. Returns the rows changed.
    int changeBird(const RawBird& from, const RawBird& to) const;
    // Six fields of every register row in key order, as the texts a grid shows.
    std::vector<QStringList> readRegister() const;
    // The member's birds from its first in key order into the pigeon table, each
    // looked up by the table's key first, in one transaction. Returns the rows appended.
    int transfer(const std::string& memNo, const std::string& fancier) const;

private:
    RawRegisters m_registers;
    std::string m_pide;
    std::unique_ptr<RawFile> m_birds, m_members;
};

}
