// The peer of the large-model benchmark: opens an IFC file with the web-ifc toolkit and reads every line of it.
// Prints "open <s>", "lines <s>", "count <n>" and "peak <KiB>" lines for the benchmark to read.
//   node peer.js FOLDER_WITH_NODE_MODULES FILE
const path = require('path');
const fs = require('fs');

async function main() {
  const [folder, file] = process.argv.slice(2);
  const WebIFC = require(path.join(folder, 'node_modules', 'web-ifc'));
  const api = new WebIFC.IfcAPI();
  await api.Init();
  const bytes = new Uint8Array(fs.readFileSync(file));

  // Processor time, as the benchmark measures its own side.
  const seconds = (since) => {
    const used = process.cpuUsage(since);
    return (used.user + used.system) / 1e6;
  };
  let start = process.cpuUsage();
  const model = api.OpenModel(bytes);
  const openSeconds = seconds(start);

  start = process.cpuUsage();
  const ids = api.GetAllLines(model);
  let count = 0;
  for (let i = 0; i < ids.size(); ++i) {
    if (api.GetLine(model, ids.get(i))) ++count;
  }
  const linesSeconds = seconds(start);
  api.CloseModel(model);

  console.log(`open ${openSeconds}`);
  console.log(`lines ${linesSeconds}`);
  console.log(`count ${count}`);
  console.log(`peak ${process.resourceUsage().maxRSS}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
