// Writes the hostile inputs of the command-line tests into the folder given as the only argument.
// They are made at test time, small where they can be and as deep or long as the case needs:
//   panels-60.kesprj, panels-61.kesprj, panels-100000.kesprj
//                     a form whose root holds panels nested that deep (60 is the deepest that
//                     reads: the root panel stands at depth 1, a panel's property block holds
//                     records two deeper, and records nest at most 64 deep)
//   actions-31.kesprj a form whose show actions nest 31 deep (each level is an action record and
//                     its list, and the innermost action's lists count too: 31 is the deepest)
//   deep-arrays.json, deep-actions.json
//                     JSON nested 100,000 deep, with members after the deep one
//   deep-form-actions.json
//                     a form's show actions nested 32 deep: one level more than records allow
//   long-number.json  a number literal of 200,000 digits
//   wrong-member.json an object's name that is a number
//   min-offsets.kesprj a form header whose two offsets hold -2147483648
//   shared-block.kesprj 1,000 form headers that all name one and the same block, the every-kind
//                     form's (74 objects), stored once: a small file whose export is large
//   big-icon.kesprj   a form whose icon holds 16 MiB: the form reads only with that much memory
//                     to spare
//   loop-max.kesprj, loop-reset.kesprj, grow.kesprj, int-overflow.kesprj, div-zero.kesprj,
//   recursion.kesprj  projects whose first form's show actions run away or fail: a loop counting
//                     from 2^31-1, a loop whose body resets its counter, a text doubled 40
//                     times, -2147483648 div -1, a division by zero, custom actions calling
//                     themselves
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "core/interpreter/Variables.h"
#include "core/model/KsObjectStream.h"
#include "core/objects/NewObject.h"
#include "core/project/ProjectFile.h"
#include "core/text/Utf.h"
#include "support/ActionLists.h"
#include "support/EveryKindForm.h"

namespace {

using namespace ks;

using TBytes = std::vector<std::uint8_t>;

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

void AppendInt32(TBytes& bytes, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
}

// A project of one form, its record as given (stored through the ordinary writer).
bool SaveOneForm(const std::string& path, TFormRecord& record,
                 const std::function<void(TFormData&)>& adjust = {}) {
  TKsContext context;
  ClearProject(context, false, false);
  auto form = std::make_unique<TFormData>();
  form->FormName = u"Main";
  if (!StoreFormRecord(*form, record)) return false;
  if (adjust) adjust(*form);
  context.Project.Forms.push_back(std::move(form));
  return SaveProject(context, path);
}

// Panels nested `depth` deep below the root. The form block is made by hand, as no writer would
// write a block deeper than records may nest: the block of a form with one empty panel ends with
// that panel's record, whose last four bytes are its child count (0).
bool SavePanels(const std::string& path, int depth) {
  auto record = NewFormRecord(u"Panels", false);
  AddNewObject(*record->Root, otPanel).ObjectName = u"P";
  TFormData form;
  if (!StoreFormRecord(form, *record)) return false;
  TStreamWriter panelWriter;
  if (!WriteObjectRecord(panelWriter, *record->Root->Objects[0])) return false;
  const TBytes& panel = panelWriter.Bytes();
  const TBytes& block = *form.FormInfoData;
  TBytes deep(block.begin(), block.end() - static_cast<std::ptrdiff_t>(panel.size()));
  const TBytes prefix(panel.begin(), panel.end() - 4);
  for (int i = 0; i < depth; ++i) {
    deep.insert(deep.end(), prefix.begin(), prefix.end());
    AppendInt32(deep, i + 1 < depth ? 1 : 0);
  }
  auto shallow = NewFormRecord(u"Panels", false);
  return SaveOneForm(path, *shallow, [&](TFormData& f) { f.FormInfoData = std::move(deep); });
}

// `headers` forms whose headers all give the position and length of the first form's block. The
// file is saved with the first form's block and empty blocks for the others, which all start at
// the end of the file; their headers' position and length (two Int32 in a row) are then patched
// to the first block's.
bool SaveSharedBlock(const std::string& path, int headers) {
  TKsContext context;
  ClearProject(context, false, false);
  auto every = test::MakeEveryKindForm();
  auto empty = NewFormRecord(u"Shared", false);
  for (int i = 0; i < headers; ++i) {
    auto form = std::make_unique<TFormData>();
    form->FormName = u"Shared" + FromUtf8(std::to_string(i));
    if (!StoreFormRecord(*form, i == 0 ? *every : *empty)) return false;
    if (i > 0) form->FormInfoData = TBytes{};
    context.Project.Forms.push_back(std::move(form));
  }
  if (!SaveProject(context, path)) return false;
  const TFormData& first = *context.Project.Forms[0];
  TBytes empties, shared;
  AppendInt32(empties, first.Position + first.Length);
  AppendInt32(empties, 0);
  AppendInt32(shared, first.Position);
  AppendInt32(shared, first.Length);
  std::ifstream in(path, std::ios::binary);
  TBytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto headersEnd = file.begin() + first.Position;
  int patched = 0;
  for (auto at = file.begin();
       (at = std::search(at, headersEnd, empties.begin(), empties.end())) != headersEnd;
       at += static_cast<std::ptrdiff_t>(shared.size())) {
    std::copy(shared.begin(), shared.end(), at);
    ++patched;
  }
  return patched == headers - 1 &&
         WriteText(path, std::string(file.begin(), file.end()));
}

TKsSimpleTextProps& AddVariable(TKsObject& root, std::u16string name) {
  TKsObject& o = AddNewObject(root, otSimpleText);
  o.ObjectName = std::move(name);
  return *AsVariable(&o);
}

// A form with the variables N (integer 0) and X (text "ab") whose show actions `fill` makes.
bool SaveRun(const std::string& path, const std::function<void(TFormRecord&)>& fill) {
  auto record = NewFormRecord(u"Main", false);
  AddVariable(*record->Root, u"N");
  AddVariable(*record->Root, u"X").StringValue = u"ab";
  fill(*record);
  return SaveOneForm(path, *record);
}

// A loop counting down the variable C from `start`, its body adding 1 to N.
TKsAction& AddCountingLoop(TFormRecord& form, std::int32_t start) {
  AddVariable(*form.Root, u"C").IntegerValue = start;
  TKsAction& loop = form.OnShowActions.Add(ctLoop);
  loop.Param1 = u"C";
  test::AddSetProperty(loop.Actions1, u"N", u"[VariableInteger]", u"[Constant Integer + ]", u"1");
  return loop;
}

std::string Repeat(const std::string& text, int count) {
  std::string out;
  out.reserve(text.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// An action list nested `depth` deep through Actions1, as JSON.
std::string NestedActionsJson(int depth) {
  const std::string open = R"({"Actions": [{"Command": 16, "Actions1": )";
  return Repeat(open, depth) + R"({"Actions": []})" + Repeat("}]}", depth);
}

// The deepest show actions that read: the innermost action's own lists are records too.
constexpr int kActionDepth = 31;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_hostile_inputs FOLDER\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  bool ok = true;
  for (int depth : {60, 61, 100000})
    ok = ok && SavePanels(dir + "panels-" + std::to_string(depth) + ".kesprj", depth);

  {
    auto record = NewFormRecord(u"Actions", false);
    TKsActions* level = &record->OnShowActions;
    for (int i = 0; i < kActionDepth; ++i) level = &level->Add(ctLoop).Actions1;
    ok = ok && SaveOneForm(dir + "actions-31.kesprj", *record);
  }

  constexpr int kDeep = 100000;
  ok = ok && WriteText(dir + "deep-arrays.json",
                       R"({"Forms": )" + Repeat("[", kDeep) + Repeat("]", kDeep) +
                           R"(, "AppTitle": "a", "AppVersion": "b"})");
  ok = ok && WriteText(dir + "deep-actions.json", R"({"OnStartActions": )" +
                                                      NestedActionsJson(kDeep) +
                                                      R"(, "AppTitle": "a", "AppVersion": "b"})");
  ok = ok && WriteText(dir + "deep-form-actions.json",
                       R"({"Forms": [{"FormName": "F", "Form": {"OnShowActions": )" +
                           NestedActionsJson(32) + "}}]}");
  ok = ok && WriteText(dir + "long-number.json",
                       R"({"AppTitle": )" + std::string(200000, '7') + "e99999}");
  ok = ok && WriteText(dir + "wrong-member.json",
                       R"({"Forms": [{"FormName": "F"}, {"FormName": "G", "Form": {"Root": )"
                       R"({"Objects": [{}, {"ObjectName": 5}]}}}]})");

  {
    auto record = NewFormRecord(u"Offsets", true);
    ok = ok && SaveOneForm(dir + "min-offsets.kesprj", *record, [](TFormData& form) {
      form.WebFormObjectsPosition = INT32_MIN;
      form.WebFormActionsPosition = INT32_MIN;
    });
  }

  ok = ok && SaveSharedBlock(dir + "shared-block.kesprj", 1000);
  {
    auto record = NewFormRecord(u"Icon", false);
    record->Icon = {u"TIcon", TBytes(16 << 20, 1)};
    ok = ok && SaveOneForm(dir + "big-icon.kesprj", *record);
  }

  ok = ok && SaveRun(dir + "loop-max.kesprj", [](TFormRecord& f) { AddCountingLoop(f, INT32_MAX); });
  ok = ok && SaveRun(dir + "loop-reset.kesprj", [](TFormRecord& f) {
    TKsAction& loop = AddCountingLoop(f, 3);
    test::AddSetProperty(loop.Actions1, u"C", u"[VariableInteger]", u"[Constant Integer]", u"5");
  });
  ok = ok && SaveRun(dir + "grow.kesprj", [](TFormRecord& f) {
    AddVariable(*f.Root, u"C").IntegerValue = 40;
    TKsAction& loop = f.OnShowActions.Add(ctLoop);
    loop.Param1 = u"C";
    test::AddSetProperty(loop.Actions1, u"X", u"[VariableString]", u"X", u"[VariableString + ]");
  });
  ok = ok && SaveRun(dir + "int-overflow.kesprj", [](TFormRecord& f) {
    test::AddSetProperty(f.OnShowActions, u"N", u"[VariableInteger]", u"[Constant Integer]", u"-2147483648");
    test::AddSetProperty(f.OnShowActions, u"N", u"[VariableInteger]", u"[Constant Integer / ]", u"-1");
  });
  ok = ok && SaveRun(dir + "div-zero.kesprj", [](TFormRecord& f) {
    test::AddSetProperty(f.OnShowActions, u"N", u"[VariableInteger]", u"[Constant Integer / ]", u"0");
  });
  ok = ok && SaveRun(dir + "recursion.kesprj", [](TFormRecord& f) {
    TKsObject& self = *f.Root->Objects[0];  // N calls its own custom actions
    self.EventActions(oeMouseUp).Add(ctDoCustomActions).Param1 = u"N";
    f.OnShowActions.Add(ctDoCustomActions).Param1 = u"N";
  });
  if (!ok) {
    std::fprintf(stderr, "make_hostile_inputs: an input could not be written\n");
    return 1;
  }
  return 0;
}
