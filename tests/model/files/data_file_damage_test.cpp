#include <string>
#include <vector>

#include "tests/model/files/data_file_fixture.h"
#include "tests/model/files/data_file_samples.h"

namespace data_file_test {
namespace {

std::vector<std::pair<std::string, Data_bytes>> samples()
{
    return {{"210", sample_210()}, {"205", sample_205()}, {"150", sample_150()}, {"100", sample_100()},
        {"210 FNM", sample_210("FNM")}};
}

class Data_file_damage : public Data_file_test {};

TEST_F(Data_file_damage, EveryPrefixOfAGoodFileIsRefused)
{
    for (const auto& [name, sample] : samples()) {
        const std::string& bytes = sample.bytes();
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            std::string label = name + " cut at " + std::to_string(n);
            if (n < 3) {
                expect_refused<Data_kind_err_exception>(bytes.substr(0, n), label);
            } else {
                expect_refused<File_err_exception>(bytes.substr(0, n), label);
            }
        }
    }
}

// Every byte of every sample set to 0x00, 0x80 and 0xFF in turn:
// the file is read or refused with one of the file errors, never anything
// else; what is read saves and reads back unchanged (a year past 65535, which
// an old file can reach, is refused by the save before anything is written).
TEST_F(Data_file_damage, ChangedBytesAreReadOrRefused)
{
    int read = 0;
    for (const auto& [name, sample] : samples()) {
        for (std::size_t i = 0; i < sample.size(); ++i) {
            for (int value : {0x00, 0x80, 0xFF}) {
                std::string bytes = sample.bytes();
                bytes[i] = static_cast<char>(value);
                std::string label = name + " byte " + std::to_string(i) + " = " + std::to_string(value);
                try {
                    load_bytes(bytes);
                } catch (const File_err_exception&) {
                } catch (const Data_kind_err_exception&) {
                } catch (const Ver_err_exception&) {
                } catch (const Exception& e) {
                    ADD_FAILURE() << label << ": " << str(e.get_message());
                }
                if (doc().get_file_name().length() == 0) {
                    EXPECT_EQ(0, doc().get_group_count()) << label;
                    EXPECT_EQ(0, doc().get_game_count()) << label;
                    continue;
                }
                ++read;
                std::vector<std::string> document = describe_document();
                try {
                    doc().save(path("saved.vtr").c_str());
                } catch (const Invalid_err_exception& e) {
                    EXPECT_EQ(0, str(e.get_message()).find("には保存できません。")) << label;
                    continue;
                }
                load_bytes(read_file(path("saved.vtr")));
                EXPECT_EQ(document, describe_document()) << label;
            }
        }
    }
    EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace data_file_test
