// A running form of data-aware list, choice, lookup, rich-text and image controls bound to one
// record, painted together. With KS_SCREENSHOT_DIR set, the picture is saved there to be looked
// at.
#include <gtest/gtest.h>

#include <QImage>
#include <QSqlQuery>

#include "core/objects/kinds/ContainerKinds.h"
#include "core/objects/kinds/DataKinds.h"
#include "objects/DataRichImageControls.h"
#include "tests/objects/DataViewFixture.h"
#include "tests/support/PictureBytes.h"

namespace ks {
namespace {

using test::DataViewForm;
using test::ViewForm;

// Two stripes, so that a picture drawn upside down or shifted shows.
QImage Flag() {
  // Only rows 20 to 39 are painted over, so the top half keeps the fill colour and the bottom half
  // takes the second one, with the stripe edge at y = 20.
  QImage image(60, 40, QImage::Format_RGB32);
  image.fill(QColor(0x20, 0x80, 0x80));
  for (int y = 20; y < 40; ++y)
    for (int x = 0; x < 60; ++x) image.setPixelColor(x, y, QColor(0xF0, 0x80, 0x30));
  return image;
}

// Running, the controls are bound to the record; while designing they are not, and the dataset
// object shows as its icon.
TEST(DataControlsPicture, AFormOfBoundControls) {
  // Each pass builds a fresh form. The running pass binds the controls and checks the painted
  // picture. The designing pass only checks that the dataset object is visible.
  for (const bool running : {true, false}) {
    DataViewForm form(420, 250, running);
    ViewForm::PropsOf<TKsPanelProps>(*form.Root).Back.Caption.clear();
    form.Db.Exec("CREATE TABLE cities (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    form.Db.Exec("INSERT INTO cities VALUES (1, 'Oslo'), (2, 'Paris'), (3, 'Rome')");
    // Each column feeds one control: color, size and member for the choice controls, city_id for
    // both lookups, and the two blobs for rich text and image.
    form.Db.Exec("CREATE TABLE people (id INTEGER PRIMARY KEY, color VARCHAR(10), size VARCHAR(5), "
                 "member BOOLEAN, city_id INTEGER, notes BLOB, photo BLOB)");
    QSqlQuery insert(form.Db.Db());
    // The one record holds Green (an item of the list and combo), M (the radio group's value for
    // Medium) and city 2, which is Paris. The blobs go in as bound parameters.
    insert.prepare("INSERT INTO people VALUES (1, 'Green', 'M', 1, 2, ?, ?)");
    insert.bindValue(0, QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Likes "
                                   "\\b bold\\b0  and {\\i italic} text.\\par}"));
    // The flag is encoded as PNG, wrapped as a TPicture with the class name TPngImage, and stored
    // in the photo field as the field bytes of that picture.
    const TPicture flag = test::PictureOf(u"TPngImage", test::EncodedImage(Flag(), "PNG"));
    insert.bindValue(1, FieldBytesOfPicture(flag));
    ASSERT_TRUE(insert.exec());
    auto people = form.Open("SELECT * FROM people");
    // Ordered by name the cities read Oslo, Paris, Rome, which is also their id order.
    auto cities = form.Open("SELECT * FROM cities ORDER BY name");

    TKsObject& list = form.Add(otDBListBox, u"Colors", {10, 10, 120, 80});
    auto& lp = DataViewForm::PropsOf<TKsDBListBoxProps>(list);
    lp.Items = u"Red\r\nGreen\r\nBlue";
    lp.DataField = u"color";
    TKsObject& combo = form.Add(otDBComboBox, u"Color", {140, 10, 120, 24});
    auto& cp = DataViewForm::PropsOf<TKsDBComboBoxProps>(combo);
    cp.Items = lp.Items;
    cp.DataField = u"color";
    TKsObject& check = form.Add(otDBCheckBox, u"Member", {140, 44, 90, 20});
    auto& kp = DataViewForm::PropsOf<TKsDBCheckBoxProps>(check);
    kp.Caption = u"Member";
    kp.DataField = u"member";
    kp.Color = clBtnFace;
    TKsObject& radio = form.Add(otDBRadioGroup, u"Size", {270, 10, 130, 90});
    auto& rp = DataViewForm::PropsOf<TKsDBRadioGroupProps>(radio);
    rp.Caption = u"Size";
    rp.Items = u"Small\r\nMedium\r\nLarge";
    rp.Values = u"S\r\nM\r\nL";
    rp.DataField = u"size";
    rp.Color = clBtnFace;
    TKsObject& lookList = form.Add(otDBLookupListBox, u"Cities", {10, 100, 120, 70});
    TKsObject& lookCombo = form.Add(otDBLookupComboBox, u"City", {140, 100, 120, 24});
    // The lookup props are reached through two interfaces, so both casts are to references; a
    // props object lacking either one would throw std::bad_cast.
    for (TKsObject* o : {&lookList, &lookCombo}) {
      auto& data = dynamic_cast<TDataControlFields&>(*o->Props);
      auto& lookup = dynamic_cast<TLookupFields&>(*o->Props);
      data.DataField = u"city_id";
      lookup.KeyField = u"id";
      lookup.ListField = u"name";
    }
    TKsObject& rich = form.Add(otDBRichText, u"Notes", {10, 180, 250, 60});
    DataViewForm::PropsOf<TKsDBRichTextProps>(rich).DataField = u"notes";
    TKsObject& image = form.Add(otDBImage, u"Photo", {270, 110, 130, 130});
    DataViewForm::PropsOf<TKsDBImageProps>(image).DataField = u"photo";
    TKsObject& table = form.Add(otDBTable, u"Table1", {236, 42, 24, 24});

    // The controls are bound only after Build has succeeded, and only in the running pass.
    ASSERT_TRUE(form.Build());
    if (running) {
      // The plain controls get only people; the lookups also get cities as the source of their
      // lists.
      for (TKsObject* o : {&list, &combo, &check, &radio, &rich, &image})
        DataViewForm::Bind(*o, people.get());
      for (TKsObject* o : {&lookList, &lookCombo})
        DataViewForm::Bind(*o, people.get(), cities.get());
    }
    // The window is shown before it is grabbed, so the picture is taken with the widgets on
    // screen.
    form.Window->show();
    const QImage shot = form.Window->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("KS_SCREENSHOT_DIR"))
      shot.save(qEnvironmentVariable("KS_SCREENSHOT_DIR") +
                (running ? "/player-data-lists.png" : "/designer-data-lists.png"));

    EXPECT_EQ(ControlOf(table)->Widget()->isVisible(), !running);
    // The colour checks need the bound photo, so only the running pass reaches them.
    if (!running) continue;
    // The picture stands centred in the image control: teal above, orange below.
    const QRect photo = ControlOf(image)->Widget()->geometry();
    // The picture is 40 pixels tall with its stripe edge at the middle, so points 10 pixels above
    // and below the control's centre fall on different stripes.
    EXPECT_EQ(shot.pixelColor(photo.center() + QPoint(0, -10)), QColor(0x20, 0x80, 0x80));
    EXPECT_EQ(shot.pixelColor(photo.center() + QPoint(0, 10)), QColor(0xF0, 0x80, 0x30));
  }
}

}  // namespace
}  // namespace ks
