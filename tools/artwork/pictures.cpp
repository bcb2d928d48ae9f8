// The pictures by their id, each kept to the colours that the stored form holds in a byte.
#include "artwork.hpp"
#include "toolkit.hpp"

namespace art {

namespace {
Canvas drawPicture(resources::PictureId id) {
  using resources::PictureId;
  switch (id) {
    case PictureId::MainPicture: return makeMainPicture();
    case PictureId::BaseLayoutPicture: return makeBaseLayoutPicture();
    case PictureId::FacilityTypePicture: return makeFacilityTypePicture();
    case PictureId::FundingPicture: return makeFundingPicture();
    case PictureId::SoldierPicture: return makeSoldierPicture();
    case PictureId::CraftPicture: return makeCraftPicture();
    case PictureId::InventoryPicture: return makeInventoryPicture();
    case PictureId::HiddenPicture: return makeHiddenPicture();
    case PictureId::ChooserPicture: return makeChooserPicture();
  }
  return Canvas(320, 200);
}
}  // namespace

Canvas makePicture(resources::PictureId id) {
  Canvas picture = drawPicture(id);
  keepToSingleByteColours(picture);
  return picture;
}

}  // namespace art
