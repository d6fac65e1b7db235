/*
 * Tests that a document's data-source settings are written to and read back from its file through
 * the registered document data source, and that the print context follows the data source. The
 * fixture keeps the data source hooks and block owner registries under its fakes, then registers
 * the document data source. Each test serialises a document with write and searches the bytes for
 * block headers. One test reads those bytes back, and the others check what a new or assigned
 * document holds.
 */
#include "tests/datamerge/datasourcefixture.h"

#include "datamerge/clsDatabase.h"
#include "datamerge/documentdatasource.h"
#include "document/clsDocument.h"
#include "document/file/clsVLMFile.h"
#include "document/datasourcelink.h"
#include "document/file/documentblockowner.h"
#include "document/services.h"

namespace {

class DocumentDataSource : public vlm::test::DataSourceTest {
protected:
    // The base fixture is set up first so that its fakes exist, and both registries are kept
    // before the document data source registers into them.
    void SetUp() override
    {
        DataSourceTest::SetUp();
        fakes.keep(vlm::services::dataSourceHooks);
        fakes.keep(vlm::services::documentBlockOwners);
        vlm::registerDocumentDataSource();
    }

    // Serialises through a file container that has the document as its active document. The
    // returned bytes are the whole file, so tests search them for block markers.
    static QByteArray write(const std::shared_ptr<clsDocument> &document)
    {
        clsVLMFile container;
        container.setActiceDocument(document);
        return container.writeObject();
    }
};

} // namespace

TEST_F(DocumentDataSource, TheSettingsAreWrittenOnlyWhileADatabaseIsAssociated)
{
    auto document = std::make_shared<clsDocument>();
    // A document with no database settings of its own set writes no DATABASE block.
    EXPECT_EQ(write(document).indexOf("<BLOCK ID=DATABASE "), -1);

    auto source = std::make_shared<clsDatabase>();
    document->setDatabaseSettings(source);
    // Settings that are set but not associated with a database still write no block.
    EXPECT_EQ(write(document).indexOf("<BLOCK ID=DATABASE "), -1);

    ASSERT_TRUE(source->associateDatabase(makeBooks("books.db", {"Emma"})));
    source->setSortField("Title");
    const QByteArray text = write(document);
    const QByteArray record = source->writeObject();
    // The header's SIZE must equal the byte count of the source's own writeObject output, with
    // CRLF around the record. For example, a 40-byte record needs "SIZE=40".
    const qsizetype at = text.indexOf("<BLOCK ID=DATABASE SIZE=" + QByteArray::number(record.size()) + ">\r\n"
                                      + record + "\r\n</BLOCK>\r\n");
    // Greater than zero, not just found: the block sits after something else, never at the start
    // of the file.
    ASSERT_GT(at, 0);
    // The block has to fall after the PAGESET block and before the PRINT_CONTEXT block.
    EXPECT_LT(text.indexOf("<BLOCK ID=PAGESET "), at);
    EXPECT_GT(text.indexOf("<BLOCK ID=PRINT_CONTEXT "), at);

    // Read back: the new document's own data source holds the settings but
    // is not yet attached to the file.
    clsVLMFile container;
    ASSERT_EQ(container.readObject(text), clsVLMFile::ReadSucceeded);
    const std::shared_ptr<clsDatabase> read = container.getDocumentData()->getDatabaseSettings();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getDatabasePath(), source->getDatabasePath());
    EXPECT_EQ(read->getAssociatedTable(), "Books");
    EXPECT_EQ(read->getSortField(), "Title");
    // Path, table and sort come back, but the read source is not associated until something
    // attaches it.
    EXPECT_FALSE(read->isDatabaseAssociated());
}

TEST_F(DocumentDataSource, EveryNewDocumentHasOneAndItsPrintContextCountsTheCurrentQuery)
{
    clsDocument document;
    const std::shared_ptr<clsDatabase> own = document.getDatabaseSettings();
    ASSERT_NE(own, nullptr);
    // A second fresh document gets a different settings object, so none is shared between
    // documents.
    EXPECT_NE(clsDocument().getDatabaseSettings(), own) << "each document its own";

    auto source = std::make_shared<clsDatabase>();
    ASSERT_TRUE(source->associateDatabase(makeBooks("books.db", {"Emma", "Persuasion", "Sanditon"})));
    document.setDatabaseSettings(source);
    // Setting an associated source with three records makes the document's print context count
    // three.
    EXPECT_EQ(document.getPrintContext().getTotalRecords(), 3);
}

TEST_F(DocumentDataSource, ADataSourceNotYetAttachedLeavesTheStoredRecordsAlone)
{
    // A document read from its file, handed on as the open flow hands it to
    // its window: its data source holds settings but no database yet.
    clsDocument read;
    clsPrintContext &stored = read.getPrintContext();
    stored.setTotalRecords(10);
    stored.setStartRecord(3);
    stored.setEndRecord(5);
    ASSERT_FALSE(read.getDatabaseSettings()->isDatabaseAssociated());

    clsDocument shown;
    // Assigning from a document whose source is not associated keeps the stored total, start and
    // end records rather than recounting them.
    shown.assignObject(read);
    EXPECT_EQ(shown.getPrintContext().getTotalRecords(), 10);
    EXPECT_EQ(shown.getPrintContext().getStartRecord(), 3);
    EXPECT_EQ(shown.getPrintContext().getEndRecord(), 5);
}
