/*
 * Carries one table object from closed to open, through browsing and editing, and back to closed,
 * and creates or empties the file behind it. Settings made while closed are only stored; open()
 * turns them into a row order and a filter and reads the first row. Edits gather in a buffer
 * beside the current row, and post() writes them, having checked that nobody changed the row
 * since. Objects on one file share its TableFile, whose generation number goes up after each
 * write, which tells the others that rows they hold may be stale. Transactions at the end group
 * such writes.
 */
#include "table.h"
#include "dbase_snapshot.h"
#include "engine.h"
#include "job_unit.h"
#include "money.h"
#include "private_copies.h"
#include "table_impl.h"
#include "table_presence.h"
#include "write_refusal.h"
#include "platform/paths.h"
#include "platform/run_scratch_folder.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace store {

namespace {
// The name must be longer than the extension: ".db" alone does not count as having one, so
// filePath() makes ".db.db" of it.
bool endsWith(const std::string& name, const std::string& extension)
{
    return name.size() > extension.size() && platform::sameNoCase(name.substr(name.size() - extension.size()), extension);
}

// A private copy per opening, so two objects on one dBASE file never share one,
// in a folder of its own that nobody else may write: no name of it can be
// guessed and laid as a link beforehand.
std::string snapshotPath(const std::string& dbfPath)
{
    // Each call makes another folder, so open() calls this once and keeps the result for removal.
    // "SALES.DBF" gives "SALES.db" in the new folder.
    return (newPrivateCopyFolder() / (fs::path(dbfPath).stem().string() + ".db")).string();
}

// The copy goes with the folder made for it, its side files too.
void removeSnapshot(const std::string& path)
{
    platform::removeFromRunScratchFolder(fs::path(path).parent_path().string());
}

// The name becomes the last part of a path, so separators, "." and ".." are refused: with them it
// could lead out of the table's folder.
void checkTableName(const std::string& name)
{
    bool ok = !name.empty() && name != "." && name != "..";
    // Read as unsigned, so that bytes from 0x80 up, as in UTF-8 letters, pass; as signed
    // characters they would be negative and fail the test against 0x20.
    for (unsigned char ch : name)
        ok = ok && ch >= 0x20 && ch != 0x7f && ch != '/' && ch != '\\';
    if (!ok)
        throw EngineError("Invalid table name '" + name + "'.");
}
}

Table::Table() : m_impl(std::make_unique<Impl>())
{
    engine().attach(this);
}

// The delegated constructor has finished before these assignments, so if one throws the destructor
// still runs and detaches the object.
Table::Table(const std::string& database, const std::string& tableName) : Table()
{
    m_database = database;
    m_tableName = tableName;
}

// Closes while still attached, then detaches, so the engine is not left with a pointer to an
// object that is gone.
Table::~Table()
{
    close();
    engine().detach(this);
}

// Setting the value it already has is accepted on an open table; only a real change is refused,
// since the open file would no longer be the one named.
void Table::setDatabase(const std::string& aliasOrFolder)
{
    if (isOpen() && aliasOrFolder != m_database)
        throw EngineError("Cannot change the database of an open table.\nTable: " + m_tableName);
    m_database = aliasOrFolder;
}

void Table::setTableName(const std::string& name)
{
    if (isOpen() && name != m_tableName)
        throw EngineError("Cannot change the name of an open table.\nTable: " + m_tableName);
    m_tableName = name;
}

// The database is either an alias the engine knows or a folder itself; an alias wins when both
// would fit, and an empty name means the current folder.
std::string Table::folder() const
{
    if (engine().hasAlias(m_database))
        return engine().tableFolder(m_database, m_tableName);
    return m_database.empty() ? std::string(".") : m_database;
}

// Either sign is enough: a ".dbf" name is dBASE under any alias or folder, and a name without
// extension is dBASE under an alias with that driver.
bool Table::isDbase() const
{
    return engine().aliasDriver(m_database) == Driver::Dbase || endsWith(m_tableName, ".dbf");
}

// An extension already typed is kept, whatever its case: "sales" becomes "sales.db", or
// "sales.DBF" for dBASE, while "sales.DB" stays as it is.
std::string Table::filePath() const
{
    checkTableName(m_tableName);
    std::string file;
    if (isDbase())
        file = endsWith(m_tableName, ".dbf") ? m_tableName : m_tableName + ".DBF";
    else
        file = endsWith(m_tableName, ".db") ? m_tableName : m_tableName + ".db";
    return platform::pathNoCase(folder(), file);
}

bool Table::exists() const noexcept
{
    try {
        return fileThere(filePath());
    } catch (const std::exception&) {
        return false;   // an invalid name names no file
    }
}

void Table::createTable(const TableDef& def)
{
    createTable(def, {});
}

// The rows are pulled one at a time by the callback, which returns false when none is left. Each
// row starts with every field blank, so a row need name only the fields it sets; a field named
// twice keeps the last value. An unknown field throws out of the callback.
void Table::createTable(const TableDef& def, const std::vector<std::vector<std::pair<std::string, Value>>>& rows)
{
    if (isDbase())
        throw EngineError("dBASE tables are only read.\nTable: " + filePath());
    const std::string path = filePath();
    // Closed objects naming the same file do not stand in the way; only an open one does.
    for (Table* t : engine().tablesOn(path))
        if (t->isOpen())
            throw EngineError("Table is busy.\nTable: " + tableLabel(path));
    // No table object has it open, so only a transaction can still hold it.
    if (TableFile::live(path))
        throw EngineError("Table is in a transaction.\nTable: " + tableLabel(path));
    const std::string& label = tableLabel(path);
    std::size_t next = 0;
    TableFile::create(path, def, TableFile::Durability::Kept, [&](Row& cells) {
        if (next == rows.size())
            return false;
        cells.clear();
        for (const FieldDef& f : def.fields)
            cells.push_back(blankStored(f));
        for (const auto& [field, value] : rows[next]) {
            const int at = def.fieldIndex(field);
            if (at < 0)
                throw EngineError("Field '" + field + "' not found.\nTable: " + label);
            cells[static_cast<std::size_t>(at)] = toStored(def.fields[static_cast<std::size_t>(at)], value, label);
        }
        ++next;
        return true;
    });
}

// An open object empties through the file it holds; a closed one takes the file just for this
// call. In both, the raised generation tells other open objects that their rows are gone.
void Table::emptyTable()
{
    if (isDbase())
        throw EngineError("Table is read only.\nTable: " + filePath());
    if (isOpen()) {
        // A row being edited is dropped, not posted: it would be deleted at once.
        if (m_state != State::Browse)
            cancel();
        m_impl->file->checkUnit();
        m_impl->file->exec("DELETE FROM data");
        m_impl->file->bumpGeneration();
        m_impl->dropAhead();
        m_hasRow = false;
        m_eof = m_bof = true;
        return;
    }
    auto file = TableFile::acquire(filePath());
    // Needed only here: an open object is either the exclusive owner itself or proof that there is
    // none, as open() and openExclusive() keep the two apart.
    if (file->exclusiveOwner)
        file->fail("Table is busy");
    file->checkUnit();
    file->exec("DELETE FROM data");
    file->bumpGeneration();
}

// Works in steps that can each be undone: private copy for dBASE, shared file, order and filter
// check, then counting itself as a user and reading the first row. Until it is counted, a failure
// only lets go of the file and the copy; after that close() is the way back. Does nothing when
// already open.
void Table::open()
{
    if (isOpen())
        return;
    std::string path = filePath();
    if (isDbase()) {
        const std::string copy = snapshotPath(path);
        try {
            snapshotDbase(path, copy);
        } catch (...) {
            removeSnapshot(copy);
            throw;
        }
        // Messages and isOpenOn() go by the dBASE file's own path, while all reading from here on
        // goes to the copy.
        m_impl->shownPath = path;
        m_impl->snapshot = path = copy;
    }
    std::shared_ptr<TableFile> file;
    try {
        file = TableFile::acquire(path);
    } catch (...) {
        dropSnapshot();
        throw;
    }
    if (file->exclusiveOwner)
        file->fail("Table is busy");
    m_impl->file = file;
    try {
        m_impl->prepareSql();
        const IndexDef* ix = nullptr;
        // The setters clear each other's choice, so at most one of the three is set. With none,
        // the index name is empty, no index is found, and indexOrder() gets a null one.
        if (m_storageOrder) {
            m_impl->order = storageOrder();
        } else if (!m_indexFields.empty()) {
            m_impl->order = fieldListOrder(file->def(), m_indexFields, m_impl->label());
        } else {
            ix = file->def().findIndex(m_indexName);
            if (!ix && !m_indexName.empty())
                file->fail("Index '" + m_indexName + "' not found");
            m_impl->order = indexOrder(file->def(), ix, m_impl->label());
        }
        m_impl->forgetReads();
        // A filter set while closed could not be checked against the fields then, so an unknown
        // field is refused here.
        if (!m_impl->filterField.empty())
            m_impl->fieldOrThrow(m_impl->filterField);
    } catch (...) {
        m_impl->file.reset();
        dropSnapshot();
        throw;
    }
    // From here close() must undo the opening, as it takes this count back.
    ++file->users;
    m_state = State::Browse;
    m_exclusive = false;
    // A file that cannot give its first row leaves the object closed, so that a
    // second open tries again instead of passing as done.
    try {
        first();
    } catch (...) {
        close();
        throw;
    }
}

// Needs the file free of other users, then opens as usual and claims it.
void Table::openExclusive()
{
    if (isOpen())
        throw EngineError("Table is already open.\nTable: " + m_tableName);
    if (isDbase()) {
        // The object reads its own private copy: nobody else can hold it.
        open();
        m_exclusive = true;
        return;
    }
    auto file = TableFile::acquire(filePath());
    if (file->users > 0 || file->exclusiveOwner)
        file->fail("Table is busy");
    // The claim comes after open(), which refuses a file that has an exclusive owner and also
    // clears m_exclusive; claimed earlier, the object would shut itself out.
    open();
    file->exclusiveOwner = this;
    m_exclusive = true;
}

// Drops a row being edited without posting it. Closing a closed object does nothing, so the
// destructor may follow an earlier close.
void Table::close()
{
    if (!isOpen())
        return;
    auto& file = m_impl->file;
    --file->users;
    if (file->exclusiveOwner == this)
        file->exclusiveOwner = nullptr;
    // The unit is left while the file is still held; the reset below gives up this object's hold
    // on it.
    file->leaveUnit(*this);
    file.reset();
    m_state = State::Inactive;
    m_exclusive = false;
    m_hasRow = false;
    m_eof = m_bof = true;
    m_impl->dropAhead();
    m_impl->row.clear();
    m_impl->edit.clear();
    // Last, since the private copy must not be removed while this object still holds it open.
    dropSnapshot();
}

// For a table that is not dBASE there is no copy, and this only clears empty strings, so the
// failure paths of open() call it without asking.
void Table::dropSnapshot()
{
    if (!m_impl->snapshot.empty())
        removeSnapshot(m_impl->snapshot);
    m_impl->snapshot.clear();
    m_impl->shownPath.clear();
}

bool Table::onlyRead() const
{
    return isOpen() && m_impl->file && m_impl->file->onlyRead();
}

// Passes a closed table without complaint, so callers run checkActive() first. A dBASE table is
// refused because a write would land in the private copy and be lost with it.
void Table::checkWritable() const
{
    if (isOpen() && !m_impl->snapshot.empty())
        throw EngineError("Table is read only.\nTable: " + m_impl->label());
    // Refused as the row is begun, before the user fills it in.
    if (isOpen())
        m_impl->file->refuseIfReadOnly();
}

void Table::forceClose()
{
    close();
}

// A dBASE table is compared by its original path: the key of the file it holds is that of the
// private copy, which no caller would ask for. The path given must already be canonical.
bool Table::isOpenOn(const std::string& canonicalPath) const
{
    if (!isOpen())
        return false;
    return (m_impl->shownPath.empty() ? m_impl->file->key() : platform::canonicalPath(m_impl->shownPath))
        == canonicalPath;
}

void Table::checkActive(const char* what) const
{
    if (!isOpen())
        throw EngineError(std::string("Cannot ") + what + " a closed table.\nTable: " + m_tableName);
}

const TableDef& Table::definition() const
{
    checkActive("read the layout of");
    return m_impl->def();
}

bool Table::hasField(const std::string& field) const
{
    return isOpen() && m_impl->file->fieldIndex(field) >= 0;
}

// Changing order or filter, or starting a new row, posts a pending edit instead of dropping it. If
// the post is refused its exception stops the caller here.
void Table::checkBrowseMode()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

// Clears the index choices so that a later open() builds this order. On an open table the current
// row stays current and only the order around it changes.
void Table::setStorageOrder()
{
    m_storageOrder = true;
    m_indexName.clear();
    m_indexFields.clear();
    if (!isOpen())
        return;
    checkBrowseMode();
    m_impl->order = storageOrder();
    m_impl->orderChanged();
    // With a current row neither end is claimed; with none, both are.
    m_eof = m_bof = !m_hasRow;
}

void Table::setIndexName(const std::string& indexName)
{
    m_storageOrder = false;
    m_indexName = indexName;
    m_indexFields.clear();
    if (!isOpen())
        return;
    checkBrowseMode();
    const IndexDef* ix = m_impl->def().findIndex(indexName);
    if (!ix && !indexName.empty())
        m_impl->file->fail("Index '" + indexName + "' not found");
    m_impl->order = indexOrder(m_impl->def(), ix, m_impl->label());
    m_impl->orderChanged();
    m_eof = m_bof = !m_hasRow;
}

// An empty list means no order of its own, and setIndexName("") also takes back a storage order
// set before.
void Table::setIndexFieldNames(const std::string& fields)
{
    if (fields.empty()) {
        setIndexName("");
        return;
    }
    m_storageOrder = false;
    m_indexFields = fields;
    m_indexName.clear();
    if (!isOpen())
        return;
    checkBrowseMode();
    m_impl->order = fieldListOrder(m_impl->def(), fields, m_impl->label());
    m_impl->orderChanged();
    m_eof = m_bof = !m_hasRow;
}

void Table::rebuildIndexes()
{
    checkActive("rebuild the indexes of");
    checkWritable();
    if (!m_exclusive)
        m_impl->file->fail("Table must be opened exclusively to rebuild its indexes");
    m_impl->file->checkUnit();
    m_impl->file->exec("REINDEX");
    m_impl->file->bumpGeneration();
}

// On an open table the field is checked before anything is stored, so a refused filter leaves the
// old one in force. Afterwards the object goes to the first row that passes.
void Table::setFilter(const std::string& field, const Value& value)
{
    if (isOpen()) {
        checkBrowseMode();
        m_impl->fieldOrThrow(field);
    }
    m_impl->filterField = field;
    m_impl->filterValue = value;
    if (isOpen())
        first();
}

void Table::clearFilter()
{
    if (isOpen())
        checkBrowseMode();
    m_impl->filterField.clear();
    m_impl->filterValue = Value{};
    if (isOpen())
        first();
}

// Counts only rows that pass the filter. "WHERE 1" is true for each row, so the filter's condition
// can be added after it or left out.
std::int64_t Table::recordCount()
{
    checkActive("count the rows of");
    const Impl::FilterValue where = m_impl->filter();
    Statement& st = m_impl->file->prepare("SELECT count(*) FROM data WHERE 1" + Impl::filterSql(where));
    Impl::bindFilter(st, where, 1);
    st.step();
    const std::int64_t n = st.columnInt(0);
    // Ends the read; a statement left unfinished would keep SQLite's read lock on the file.
    st.reset();
    return n;
}

// A current row is proof enough and saves the count; otherwise the filtered count decides, so a
// table whose rows are all filtered out counts as empty.
bool Table::isEmpty()
{
    checkActive("read");
    if (m_state == State::Browse && m_hasRow)
        return false;
    return recordCount() == 0;
}

// Changes the edit buffer only; the file sees the value at post(), and cancel() forgets it.
void Table::setValue(const std::string& field, const Value& value)
{
    checkActive("write to");
    if (m_state != State::Edit && m_state != State::Insert)
        m_impl->file->fail("Table is not in edit or insert mode");
    const int f = m_impl->fieldOrThrow(field);
    m_impl->edit[static_cast<size_t>(f)] = toStored(m_impl->def().fields[static_cast<size_t>(f)], value, m_impl->label());
}

// A Currency field takes the integer as it is, 125000 for 12.5, so no rounding can creep in.
void Table::setMoney(const std::string& field, std::int64_t tenThousandths)
{
    checkActive("write to");
    if (m_state != State::Edit && m_state != State::Insert)
        m_impl->file->fail("Table is not in edit or insert mode");
    const int f = m_impl->fieldOrThrow(field);
    const FieldDef& def = m_impl->def().fields[static_cast<size_t>(f)];
    // Through a double only where the field is no money field anyway.
    m_impl->edit[static_cast<size_t>(f)] = def.type == FieldType::Currency
        ? Value{tenThousandths}
        : toStored(def, static_cast<double>(tenThousandths) / moneyScale, m_impl->label());
}

// Fills the edit buffer with blanks and leaves the current row alone, so cancel() returns to it. A
// row already being inserted is posted first.
void Table::append()
{
    checkActive("append to");
    checkWritable();
    checkBrowseMode();
    m_impl->edit.clear();
    for (const auto& fd : m_impl->def().fields)
        m_impl->edit.push_back(blankStored(fd));
    m_state = State::Insert;
}

void Table::insert()
{
    append();
}

void Table::edit()
{
    checkActive("edit");
    checkWritable();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (!m_hasRow)
        m_impl->file->fail("Table is empty: there is no row to edit");
    // The edit needs the whole row: post() compares each field with it and guards the update with
    // all of it.
    loadRow();
    m_impl->editBegins();
    // The current row stays as read until the edit ends, so it is the original.
    m_impl->edit = m_impl->row;
    // While the file's generation still equals this, checkRowUnchanged() need not read the row
    // again.
    m_impl->editGeneration = m_impl->file->generation();
    m_state = State::Edit;
}

// Writes the buffer as a new row or over the old one, then makes it the current row. Does nothing
// outside an edit or insert. If the write is refused for its key, the state and buffer stay, so
// the values can be corrected and posted again.
void Table::post()
{
    checkActive("post to");
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    auto& impl = *m_impl;
    const bool wasInsert = m_state == State::Insert;
    if (!wasInsert)
        checkRowUnchanged();
    // An edit writes only the fields it changed: the indexes on the others stay
    // untouched. Its statement is known by the fields it sets.
    StatementKey& changed = impl.writeKey;
    // The key is the kind of statement followed by the changed fields: an edit of fields 2 and 5
    // gives {Update, 2, 5}. An edit that changed nothing leaves one element, and nothing is
    // written.
    changed.assign({static_cast<std::int32_t>(wasInsert ? StatementKind::Insert : StatementKind::Update)});
    if (!wasInsert)
        for (size_t i = 0; i < impl.edit.size(); ++i)
            if (impl.edit[i] != impl.row[i])
                changed.push_back(static_cast<std::int32_t>(i));
    const bool wrote = wasInsert || changed.size() > 1;
    if (wrote) {
        impl.file->checkUnit();
        if (impl.blankKeyTaken(impl.edit, wasInsert ? 0 : impl.rid))
            throw KeyViolation("Key violation.\nTable: " + impl.label());
        if (wasInsert) {
            Statement& st = *impl.file->prepare(changed, [&] { return StatementText{impl.insertSql}; }).statement;
            st.bindAllHeld(impl.edit);
            impl.runWrite(st);
        } else {
            // An edit writes only over the row as it began: another program's
            // write since then leaves the update nothing to change. Then it is
            // refused, and every object's rows read ahead are stale too; a row
            // changed back meanwhile takes the edit after all.
            for (;;) {
                Statement& st = impl.updateStatement(changed);
                int pos = 1;
                for (size_t k = 1; k < changed.size(); ++k)
                    st.bindHeld(pos++, impl.edit[static_cast<size_t>(changed[k])]);
                // With {Update, 2, 5} the new values take places 1 and 2, the rid place 3, and the
                // row as first read the places from 4 on.
                st.bind(pos++, Value{impl.rid});
                st.bindAllHeld(impl.row, pos);
                impl.runWrite(st);
                if (sqlite3_changes(impl.file->db()) > 0)
                    break;
                // The raised generation makes checkRowUnchanged() really read the row; with the
                // old number it would return at once and this loop could spin. It throws if the
                // row differs or is gone, and returns only when a retry can succeed.
                impl.file->bumpGeneration();
                checkRowUnchanged();
            }
        }
    }

    // A changed order field may move the row, and a changed filter field may take it out of view;
    // either way the rows read ahead may no longer follow it.
    bool orderMoved = wasInsert;
    if (!wasInsert) {
        for (const auto& c : impl.order)
            if (c.field >= 0 && impl.edit[static_cast<size_t>(c.field)] != impl.row[static_cast<size_t>(c.field)])
                orderMoved = true;
        if (!impl.filterField.empty()) {
            const int f = impl.file->fieldIndex(impl.filterField);
            if (f >= 0 && impl.edit[static_cast<size_t>(f)] != impl.row[static_cast<size_t>(f)])
                orderMoved = true;
        }
    }
    // Asked before the generation goes up, since this object's own write would make its rows read
    // ahead look stale.
    const bool aheadWasValid = impl.aheadValid();
    if (wrote)
        impl.file->bumpGeneration();
    if (wasInsert)
        impl.rid = sqlite3_last_insert_rowid(impl.file->db());
    // Rows read ahead are still right when only this row's non-key fields changed.
    if (!orderMoved && aheadWasValid)
        impl.aheadGeneration = impl.file->generation();
    else
        impl.dropAhead();
    // The edit buffer keeps its memory for the next edit.
    std::swap(impl.row, impl.edit);
    impl.rowWhole = true;
    impl.edit.clear();
    // Taken after the raise, so the object's own write does not make its current row look old.
    impl.rowGeneration = impl.file->generation();
    // State and row are settled before the hook below runs, so it finds the table browsing on the
    // posted row.
    m_state = State::Browse;
    m_hasRow = true;
    m_eof = m_bof = false;
    if (m_afterPost)
        m_afterPost(*this);
}

// Builds the update for the fields listed after the kind in changed[0]. The guard makes it match
// nothing if the row has changed, which the caller sees from the count of changed rows.
Statement& TableReader::updateStatement(const StatementKey& changed) const
{
    return *file->prepare(changed, [&] {
                    std::string sets;
                    for (size_t k = 1; k < changed.size(); ++k)
                        sets += (k > 1 ? ", " : "") + columnName(changed[k]) + " = ?";
                    // The row as it was read: all of it for an edit, the fields set for a walk.
                    std::string guard;
                    if (changed[0] == static_cast<std::int32_t>(StatementKind::Update))
                        guard = unchangedSql(def());
                    else
                        for (size_t k = 1; k < changed.size(); ++k)
                            guard += " AND " + columnName(changed[k]) + " IS ?";
                    // The guard's IS, unlike "=", also matches NULL with NULL; with "=" a row
                    // holding a NULL in a guarded field would never be updated.
                    return StatementText{"UPDATE data SET " + sets + " WHERE rid = ?" + guard};
                }).statement;
}

// Adds the table to the message. KeyViolation is caught and thrown again as its own type, so
// callers can still tell it from other failures.
void TableReader::runWrite(Statement& st) const
{
    try {
        st.step();
    } catch (const KeyViolation&) {
        throw KeyViolation("Key violation.\nTable: " + label());
    } catch (const EngineError& e) {
        throw EngineError(std::string(e.what()) + ".\nTable: " + label());
    }
    st.reset();
}

// Another object may have written to the row since this edit began: posting over
// it would undo that write (two objects adding one to the same count end one
// short) or write to nothing. Then the edit goes, nothing is written, and the
// object shows the row as the file has it.
void Table::checkRowUnchanged()
{
    auto& impl = *m_impl;
    // No write was noted since the edit began, so the row need not be read.
    if (impl.editGeneration == impl.file->generation())
        return;
    // The generation also goes up for writes to other rows, so the row itself is compared before
    // the edit is refused.
    auto now = impl.readStored(impl.rid);
    if (now && now->row == impl.row)
        return;
    impl.edit.clear();
    m_state = State::Browse;
    impl.dropAhead();
    if (!now)
        throw EngineError("Record was deleted by another user.\nTable: " + impl.label());
    // Set before the throw, so that the object already shows the row as the file has it when the
    // message arrives.
    impl.setCurrent(std::move(*now));
    throw EngineError("Record was changed by another user.\nTable: " + impl.label());
}

// Only the buffer goes; the row that was current before the edit or insert is still in place.
void Table::cancel()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        m_impl->edit.clear();
        m_state = State::Browse;
    }
}

// During an insert it only drops the new row, and the file is untouched. Otherwise the current row
// is deleted and the next in order takes its place, or the previous one when it was last: of A, B,
// C, deleting B shows C, and deleting C shows B with m_eof set.
void Table::deleteRow()
{
    checkActive("delete from");
    checkWritable();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (!m_hasRow)
        m_impl->file->fail("Table is empty: there is no row to delete");
    auto& impl = *m_impl;
    impl.file->checkUnit();
    // Kept as copies because they mark the place in the order: the search for a neighbour starts
    // from these values, though the row is no longer in the file.
    const std::int64_t gone = impl.rid;
    const Row goneRow = impl.row;
    Statement& st = *impl.file->prepare({static_cast<std::int32_t>(StatementKind::Delete)}, [] {
                             return StatementText{"DELETE FROM data WHERE rid = ?"};
                         }).statement;
    st.bind(1, Value{gone});
    try {
        st.step();
    } catch (const EngineError& e) {
        throw EngineError(std::string(e.what()) + ".\nTable: " + impl.label());
    }
    st.reset();
    impl.file->bumpGeneration();
    impl.dropAhead();

    const auto& o = impl.order;
    auto rows = impl.rowsAfter(o, gone, goneRow, kFirstBatch);
    if (!rows.empty()) {
        impl.setCurrent(std::move(rows[0]));
        impl.keepAhead(rows, 1);
        m_eof = m_bof = false;
        return;
    }
    const Order back = reversed(o);
    rows = impl.rowsAfter(back, gone, goneRow, 1);
    if (!rows.empty()) {
        impl.setCurrent(std::move(rows[0]));
        m_eof = true;
        m_bof = false;
        return;
    }
    m_hasRow = false;
    m_eof = m_bof = true;
}

// Begins a unit on the table's file, or joins the job that is open. In a job the writes stand or
// fall with the job, so this object then neither commits nor rolls back by itself.
Transaction::Transaction(Table& table)
{
    table.checkActive("use a transaction on");
    m_file = table.m_impl->file;
    checkWritesAllowed(m_file->key());
    if (JobUnit* job = JobUnit::open()) {
        job->take(m_file);
        m_inJob = true;
        return;
    }
    m_file->beginUnit(&table);
}

// Without a commit the work is undone: alone by a rollback, in a job by spoiling the whole job.
Transaction::~Transaction()
{
    if (m_done)
        return;
    if (m_inJob) {
        // The job's writes end with the job: it may now only roll back.
        if (JobUnit* job = JobUnit::open())
            job->spoil();
        return;
    }
    try {
        // Exceptions are swallowed below, since one leaving a destructor would end the program.
        m_file->rollbackUnit();
    } catch (...) {
    }
}

void Transaction::commit()
{
    if (!m_inJob)
        m_file->commitUnit();
    // Reached only if the commit did not throw; after a failed one the destructor still rolls
    // back.
    m_done = true;
}

}
