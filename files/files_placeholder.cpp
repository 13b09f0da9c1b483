// The files subsystem.
namespace {}
