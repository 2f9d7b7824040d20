// Where the game's JavaScript (emcc's glue, one classic script) may be cut into PARTS scripts
// that the page runs one a task: evaluating all of it at once was one of the start's longest
// tasks. Prints the cuts as byte offsets (JSON), each at the start of a top-level statement.
//
//   node web/glue-parts.js quorrel.js PARTS
//
// Scripts share one global scope, so the parts run as the whole would, with one difference: a
// function declared in a later part is not there yet while an earlier part runs (in one script
// every function declaration is hoisted to its top). So a cut is taken only where nothing that
// runs at the top level before it (outside function bodies, inside functions called there at
// once) names anything declared after it; otherwise the next statement is tried.
'use strict';
const fs = require('fs');
const acorn = require('acorn');

const [file, partsArg] = process.argv.slice(2);
const parts = Number(partsArg || 3);
if (!file || !(parts >= 1)) {
  console.error('usage: node web/glue-parts.js GLUE.js PARTS');
  process.exit(2);
}
const text = fs.readFileSync(file, 'utf8');
const body = acorn.parse(text, { ecmaVersion: 2022 }).body;

const isFunction = (n) => n && (n.type === 'FunctionExpression' || n.type === 'ArrowFunctionExpression' || n.type === 'FunctionDeclaration');

// The names a top-level statement uses as it runs.
function used(node, out) {
  if (!node || typeof node.type !== 'string') return out;
  if (node.type === 'Identifier') {
    out.add(node.name);
    return out;
  }
  if (node.type === 'FunctionDeclaration') return out; // runs when called
  if ((node.type === 'CallExpression' || node.type === 'NewExpression') && isFunction(node.callee)) {
    used(node.callee.body, out); // called at once
    for (const a of node.arguments) used(a, out);
    return out;
  }
  if (isFunction(node)) return out;
  for (const key of Object.keys(node)) {
    if (key === 'type' || key === 'start' || key === 'end') continue;
    if (node.type === 'MemberExpression' && key === 'property' && !node.computed) continue;
    if ((node.type === 'Property' || node.type === 'MethodDefinition') && key === 'key' && !node.computed) continue;
    const v = node[key];
    if (Array.isArray(v)) for (const x of v) used(x, out);
    else if (v && typeof v === 'object') used(v, out);
  }
  return out;
}

function declared(node) {
  if (node.type === 'FunctionDeclaration' || node.type === 'ClassDeclaration') return [node.id.name];
  if (node.type === 'VariableDeclaration') return node.declarations.flatMap((d) => (d.id.type === 'Identifier' ? [d.id.name] : []));
  return [];
}

const uses = body.map((s) => used(s, new Set()));
const decls = body.map(declared);
// A cut before statement i is safe when no statement before it uses a name declared from i on.
function safe(i) {
  const later = new Set(decls.slice(i).flat());
  for (let k = 0; k < i; ++k) for (const name of uses[k]) if (later.has(name)) return false;
  return true;
}

const cuts = [];
let from = 1;
for (let p = 1; p < parts; ++p) {
  const want = (text.length * p) / parts;
  let i = Math.max(from, body.findIndex((s) => s.start >= want));
  while (i > 0 && i < body.length && !safe(i)) ++i;
  if (i <= 0 || i >= body.length) break;
  cuts.push(Buffer.byteLength(text.slice(0, body[i].start)));
  from = i + 1;
}
process.stdout.write(JSON.stringify(cuts) + '\n');
